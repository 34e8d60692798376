#pragma once
// The content catalog as a text file (catalog.tsv), written by the content build
// and served by a content server. UTF-8, '\n'-terminated lines, tab-separated:
//
//   content-catalog<TAB>1
//   id<TAB><catalog id>
//   <address><TAB><relative path><TAB><size in bytes><TAB><sha-256, lower-case hex>[<TAB><file hash>]
//   ...
//
// The file hash (FileHash, 16 lower-case hex digits) is optional; the build
// writes it for its own files, which are checked against it as they are read.
// Entries are sorted by address, so the same content always gives the same bytes.
// Parse checks every line (ContentPath rules for addresses and paths, a 64-digit
// digest, a decimal size, no duplicate address) and refuses the whole file on the
// first bad line: a catalog is used completely or not at all.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct CatalogEntry {
    std::string path;           // relative to the content root (or the server's URL)
    uint64_t size = 0;          // bytes
    std::string sha256;         // lower-case hex
    std::string fileHash = {};  // FileHash hex; empty when the catalog gives none
    friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
};

struct CatalogFile {
    static constexpr std::string_view kHeader = "content-catalog\t1";
    // Files above this size are refused (a catalog entry or a download).
    static constexpr uint64_t kMaxFileSize = 256ull << 20;

    std::string id = "content";                   // the application's catalog name (the build gives it)
    std::map<std::string, CatalogEntry> entries;  // by address

    // Fills out from text; false with a reason ("line 3: ...") on the first bad line.
    static bool Parse(std::string_view text, CatalogFile& out, std::string& error);
    // The file text (header, id, entries by address).
    std::string Serialize() const;
    // A catalog id: 1 to 64 characters of [A-Za-z0-9._-].
    static bool IsValidId(std::string_view id);
};

}  // namespace engine
