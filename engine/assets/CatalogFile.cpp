/*
 * Reads and writes the catalog's text form: a header line, an id line, then one tab-separated line
 * per address. Parse checks every field before storing it and stops at the first bad line, naming
 * its number. Serialize writes the same layout, so Parse can read back a catalog whose fields are
 * valid.
 */
#include "engine/assets/CatalogFile.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/ContentPath.h"
#include "engine/assets/FileHash.h"
#include "engine/assets/Sha256.h"

namespace engine {
namespace {

// The parts are views into the line, valid only as long as its text. Empty fields are kept: an
// empty line gives one empty part, and two tabs in a row give an empty part between them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        parts.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return parts;
        start = tab + 1;
    }
}

// Twenty digits is the length of the largest 64-bit value, 18446744073709551615; twenty nines pass
// the length test but overflow in from_chars and are refused. Leading zeros are accepted. On
// false, out may already have been written.
bool ParseSize(std::string_view text, uint64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= CatalogFile::kMaxFileSize;
}

}  // namespace

// Tabs and line breaks cannot pass, so a valid id can be written into the id line unescaped.
bool CatalogFile::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Works on a local result, so out is untouched on failure.
bool CatalogFile::Parse(std::string_view text, CatalogFile& out, std::string& error) {
    CatalogFile result;
    result.id.clear();
    size_t pos = 0;
    int lineNo = 0;
    bool sawHeader = false, sawId = false;
    auto fail = [&](std::string_view why) {
        error = fmt::format("line {}: {}", lineNo, why);
        return false;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // A final newline is optional, but an extra blank line after it counts as an entry with
        // one field and is refused.
        pos = end + 1;
        ++lineNo;
        if (!sawHeader) {
            if (line != kHeader) return fail("not a content catalog (bad header)");
            sawHeader = true;
            continue;
        }
        auto parts = SplitTabs(line);
        if (!sawId) {
            if (parts.size() != 2 || parts[0] != "id" || !IsValidId(parts[1]))
                return fail("bad catalog id line");
            result.id = parts[1];
            sawId = true;
            continue;
        }
        if (parts.size() != 4 && parts.size() != 5)
            return fail("an entry has four or five tab-separated fields");
        if (!ContentPath::IsValidAddress(parts[0])) return fail("bad address");
        if (!ContentPath::IsSafeRelativePath(parts[1])) return fail("unsafe file path");
        CatalogEntry entry;
        entry.path = parts[1];
        if (!ParseSize(parts[2], entry.size)) return fail("bad size");
        if (!Sha256::IsHexDigest(parts[3])) return fail("bad sha-256");
        entry.sha256 = parts[3];
        // Without the fifth field fileHash stays empty, and loads skip the fast hash check.
        if (parts.size() == 5) {
            if (!FileHash::IsHex(parts[4])) return fail("bad file hash");
            entry.fileHash = parts[4];
        }
        // emplace does not overwrite, so a repeated address refuses the whole catalog rather than
        // letting one line win.
        if (!result.entries.emplace(std::string(parts[0]), std::move(entry)).second)
            return fail("duplicate address");
    }
    if (!sawHeader) return fail("empty catalog");
    if (!sawId) return fail("no catalog id");
    out = std::move(result);
    return true;
}

std::string CatalogFile::Serialize() const {
    std::string text(kHeader);
    text += "\nid\t" + id + "\n";
    for (const auto& [address, e] : entries) {
        text += fmt::format("{}\t{}\t{}\t{}", address, e.path, e.size, e.sha256);
        // The fifth field is left out altogether when there is no hash, giving a four-field line.
        text += e.fileHash.empty() ? "\n" : "\t" + e.fileHash + "\n";
    }
    return text;
}

}  // namespace engine
