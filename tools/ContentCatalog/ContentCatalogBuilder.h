#pragma once
// Builds the content catalog from a manifest. The manifest is a text file of
// '\n'-terminated lines "<address><TAB><file>", one per asset, made by the content
// build: every file under content/01BuiltInAssets/ and every generated table asset.
// The builder puts each file under the output folder (generated files already there
// stay where they are; others are copied to their address without "Assets/"),
// hashes it, and writes catalog.tsv (see engine/assets/CatalogFile.h) and
// catalog.hash, copied files only when their bytes change.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/CatalogFile.h"

namespace ContentCatalogTool {

struct ManifestLine {
    std::string address;
    std::string file;
};

// False with "line N: reason" for a line without exactly one tab or with an empty field.
bool ParseManifest(std::string_view text, std::vector<ManifestLine>& lines, std::string& error);

// Places and hashes every file; false with a reason on a bad address, an address
// listed twice, a path that would leave the output folder, or a file that cannot be read.
bool BuildCatalog(const std::vector<ManifestLine>& lines, const std::string& outDir,
                  engine::CatalogFile& catalog, std::string& error);

// Writes outDir/catalog.tsv and outDir/catalog.hash (the SHA-256 of catalog.tsv).
bool WriteCatalog(const engine::CatalogFile& catalog, const std::string& outDir, std::string& error);

}  // namespace ContentCatalogTool
