/*
 * Turns a manifest into a catalog in three ordered steps: ParseManifest splits the text into
 * address and file pairs, BuildCatalog reads and hashes those files and copies the ones outside
 * the output folder into it, and WriteCatalog saves the result with its hash. Nothing here keeps
 * state, so data passes between the steps through the caller's arguments. A step stops at its
 * first failure and returns false with a reason in error, so its output is to be used only after
 * true.
 */
#include "tools/ContentCatalog/ContentCatalogBuilder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/FileHash.h"
#include "engine/assets/Sha256.h"

namespace ContentCatalogTool {

namespace fs = std::filesystem;
using engine::CatalogFile;

namespace {

constexpr std::string_view kAddressPrefix = "Assets/";

// The file's path relative to outDir when it lies under it, else "".
std::string RelativeUnder(const fs::path& file, const fs::path& outDir) {
    std::error_code ec;
    // Canonical paths are compared so that ".." parts and symlinks do not decide whether the file
    // counts as inside.
    fs::path abs = fs::weakly_canonical(file, ec);
    fs::path root = fs::weakly_canonical(outDir, ec);
    if (ec) return {};
    // Whole path components are compared, so /output/a is not under /out. For /out and
    // /out/t/a.bin the mismatch stops at the end of root and at "t", which leaves "t/a.bin".
    auto [rootEnd, absIt] = std::mismatch(root.begin(), root.end(), abs.begin(), abs.end());
    if (rootEnd != root.end()) return {};
    fs::path rel;
    for (; absIt != abs.end(); ++absIt) rel /= *absIt;
    return rel.generic_string();
}

bool SameBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> existing;
    // A copy that does not exist yet simply counts as different, so the read error is dropped.
    std::string ignored;
    return engine::ContentFiles::Read(path, CatalogFile::kMaxFileSize, existing, ignored) &&
           existing == bytes;
}

bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    if (SameBytes(path, bytes)) return true;
    return engine::ContentFiles::WriteAtomically(path, bytes, error);
}

}  // namespace

bool ParseManifest(std::string_view text, std::vector<ManifestLine>& lines, std::string& error) {
    lines.clear();
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // A last line without '\n' ends at text.size(); pos then passes the end and the loop
        // stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNo;
        if (line.empty()) continue;
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size() ||
            line.find('\t', tab + 1) != std::string_view::npos) {
            error = fmt::format("line {}: expected \"<address><TAB><file>\"", lineNo);
            return false;
        }
        lines.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    }
    return true;
}

bool BuildCatalog(const std::vector<ManifestLine>& lines, const std::string& outDir, CatalogFile& catalog,
                  std::string& error) {
    catalog = CatalogFile{};
    for (const auto& line : lines) {
        if (!engine::ContentPath::IsValidAddress(line.address)) {
            error = fmt::format("bad address \"{}\"", line.address);
            return false;
        }
        if (catalog.entries.count(line.address)) {
            error = fmt::format("the address {} is listed twice", line.address);
            return false;
        }
        std::vector<uint8_t> bytes;
        if (!engine::ContentFiles::Read(line.file, CatalogFile::kMaxFileSize, bytes, error)) return false;

        std::string path = RelativeUnder(line.file, outDir);
        // A generated file keeps its own relative path whatever its address is; only a copied file
        // takes its path from the address.
        const bool generated = !path.empty();
        if (!generated) {
            std::string_view address = line.address;
            if (address.starts_with(kAddressPrefix)) address.remove_prefix(kAddressPrefix.size());
            path = address;
        }
        // Must come before the write below, which joins path to outDir.
        if (!engine::ContentPath::IsSafeRelativePath(path)) {
            error = fmt::format("the address {} gives the unsafe file path \"{}\"", line.address, path);
            return false;
        }
        if (!generated && !WriteIfChanged((fs::path(outDir) / path).string(), bytes, error)) return false;
        catalog.entries[line.address] = {path, bytes.size(), engine::Sha256::Hex(bytes),
                                         engine::FileHash::Hex(bytes)};
    }
    return true;
}

bool WriteCatalog(const CatalogFile& catalog, const std::string& outDir, std::string& error) {
    std::string text = catalog.Serialize();
    std::string hash = engine::Sha256::Hex(text) + "\n";
    // Always written, so the build sees its output as fresh.
    return engine::ContentFiles::WriteAtomically((fs::path(outDir) / "catalog.tsv").string(),
                                                 {text.begin(), text.end()}, error) &&
           engine::ContentFiles::WriteAtomically((fs::path(outDir) / "catalog.hash").string(),
                                                 {hash.begin(), hash.end()}, error);
}

}  // namespace ContentCatalogTool
