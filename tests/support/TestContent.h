#pragma once
// Writes content folders for catalog tests, laid out the way the content build
// and a content server lay them out: files plus catalog.tsv and catalog.hash.
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>

#include "engine/assets/CatalogFile.h"
#include "engine/assets/FileHash.h"
#include "engine/assets/Sha256.h"

namespace testcontent {

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// An entry for a file's text as it should be (the file itself may say otherwise), with its
// file hash as the content build writes it.
inline engine::CatalogEntry EntryFor(const std::string& path, const std::string& text) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return {path, text.size(), engine::Sha256::Hex(text), engine::FileHash::Hex(bytes)};
}

// Writes each file (address -> {path, text}) and a catalog listing them.
// Returns the path of catalog.tsv.
inline std::string WriteContent(const std::filesystem::path& folder,
                                const std::map<std::string, std::pair<std::string, std::string>>& files) {
    engine::CatalogFile catalog;
    for (const auto& [address, file] : files) {
        WriteText(folder / file.first, file.second);
        catalog.entries[address] = EntryFor(file.first, file.second);
    }
    std::string text = catalog.Serialize();
    WriteText(folder / "catalog.tsv", text);
    WriteText(folder / "catalog.hash", engine::Sha256::Hex(text) + "\n");
    return (folder / "catalog.tsv").string();
}

// Writes a catalog file as given (for catalogs that are wrong on purpose).
inline std::string WriteCatalog(const std::filesystem::path& folder, const engine::CatalogFile& catalog) {
    std::string text = catalog.Serialize();
    WriteText(folder / "catalog.tsv", text);
    WriteText(folder / "catalog.hash", engine::Sha256::Hex(text) + "\n");
    return (folder / "catalog.tsv").string();
}

}  // namespace testcontent
