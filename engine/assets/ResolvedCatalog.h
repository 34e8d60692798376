#pragma once
// The catalog in use: every address resolved to a file on this device, with the
// size and SHA-256 its bytes must have. Built from the built-in catalog, then
// overlaid by a catalog from the content server. Immutable once built, so the
// worker thread can build the next one while the main thread reads this one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/CatalogFile.h"

namespace engine {

struct ResolvedEntry {
    std::string file;  // a path on this device
    uint64_t size = 0;
    std::string sha256;
    // The file is the build's own, listed by the built-in catalog the build wrote: its
    // size and its fast file hash are checked at load, its SHA-256 is trusted. Downloaded
    // files are checked against their SHA-256 before use.
    bool builtIn = false;
    std::string fileHash;  // FileHash hex of a built-in file ("" when the catalog gives none)
};

struct ResolvedCatalog {
    std::string id;
    std::string builtInHash;  // SHA-256 of the built-in catalog file
    std::string remoteHash;   // SHA-256 of the server catalog overlaid (empty: none)
    std::string builtInRoot;  // folder of the built-in catalog
    CatalogFile builtIn;
    std::map<std::string, ResolvedEntry> entries;

    // The hash the content server's catalog is compared with.
    const std::string& currentHash() const { return remoteHash.empty() ? builtInHash : remoteHash; }

    // The built-in catalog, its paths under root.
    static std::shared_ptr<const ResolvedCatalog> FromBuiltIn(CatalogFile file, std::string fileHash,
                                                              std::string root);

    // Finds the device file that holds a server entry's bytes ("" when none does).
    using FileFinder = std::function<std::string(const std::string& address, const CatalogEntry& entry)>;
    // This catalog's built-in entries overlaid by every entry of remote (an address
    // the server lists replaces ours; addresses it does not list stay built-in).
    // nullptr, with the first unresolved address in missing, when a file is lacking.
    std::shared_ptr<const ResolvedCatalog> WithRemote(const CatalogFile& remote, std::string remoteFileHash,
                                                      const FileFinder& find, std::string& missing) const;
    // The built-in file that has exactly these bytes (same size and hash), or "".
    std::string BuiltInFileFor(const CatalogEntry& entry) const;
};

}  // namespace engine
