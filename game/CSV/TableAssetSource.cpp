/*
 * Maps a table name to a file in the current folder and reads its bytes. The folder is one
 * process-wide string that SetFolder replaces and each ReadTable looks up afresh.
 */
#include "game/CSV/TableAssetSource.h"

#include <array>

#include "game/CSV/TableAssetCodec.h"

#ifndef CATCARDS_TABLE_ASSET_DIR
// Used only when the build defines no folder; being relative, it depends on the working directory.
#define CATCARDS_TABLE_ASSET_DIR "content/CSVDataAssets"
#endif

namespace Tavo::CSVData::TableAssetSource {
namespace {

constexpr std::array<std::string_view, 9> kTableNames = {
    "CatData",   "CatSummonData", "CatWeightData", "CatCollectionData", "CardData", "CardDrawWeightData",
    "EnemyData", "DecoData",      "ConstantDatas"};

// A function-local static is built on first use, so SetFolder also works during static
// initialisation.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

void SetFolder(std::string folder) {
    FolderOverride() = std::move(folder);
}

std::string Folder() {
    const std::string& folder = FolderOverride();
    return folder.empty() ? std::string(CATCARDS_TABLE_ASSET_DIR) : folder;
}

bool IsTableName(std::string_view tableName) {
    for (std::string_view name : kTableNames)
        if (name == tableName) return true;
    return false;
}

bool ReadTable(std::string_view tableName, std::vector<uint8_t>& bytes, std::string& error) {
    // The name is checked against the fixed list before it is joined into a path.
    if (!IsTableName(tableName)) {
        error = "no design table is named '" + std::string(tableName) + "'";
        return false;
    }
    return ReadFileBytes(Folder() + "/" + std::string(tableName) + ".asset", bytes, error);
}

}  // namespace Tavo::CSVData::TableAssetSource
