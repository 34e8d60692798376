#pragma once
// What the catalog hands to a type's loader, and the two asset types the engine
// loads itself (raw bytes and text).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One load request, resolved by the catalog. The bytes have been checked against
// the catalog's size and SHA-256 before the loader sees them.
struct AssetData {
    std::string address;         // as asked for, e.g. "Assets/01BuiltInAssets/Atlas/Main.png[icon_gold]"
    std::string subName;         // the "[name]" part ("icon_gold"), empty when there is none
    std::vector<uint8_t> bytes;  // the whole file of the base address, read at once
    std::string filePath;        // where those bytes came from (for libraries that want a path)
};

// Built-in: the file's bytes as they are.
struct BinaryAsset {
    std::vector<uint8_t> bytes;
};

// Built-in: the file as text (UTF-8, not checked).
struct TextAsset {
    std::string text;
};

// One web request the catalog makes, told to the web-request hook on the main thread.
struct WebRequestInfo {
    std::string url;
    // Our requests always drop their download buffer together with themselves.
    bool disposeDownloadHandlerOnDispose = true;
};

}  // namespace engine
