#pragma once
// TEMPORARY: how the table store gets the bytes of a table asset until the
// asset catalog's ResourceManager::LoadAsset serves "Assets/01BuiltInAssets/
// CSVDataAssets/{0}.asset". It reads "<folder>/<TableName>.asset" from the
// build's content folder (build/<flavour>/content/CSVDataAssets) or from a
// folder set by tests and tools. Only the nine table names are accepted, so no
// outside text ever becomes part of a path.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo::CSVData::TableAssetSource {

// Reads table assets from this folder from now on; "" goes back to the build's content folder.
void SetFolder(std::string folder);
// The folder table assets are read from.
std::string Folder();
// True for the name of one of the nine design tables ("CatData", ..., "ConstantDatas").
bool IsTableName(std::string_view tableName);
// The asset bytes of a table, or false with the reason in error (an unknown name reads nothing).
bool ReadTable(std::string_view tableName, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace Tavo::CSVData::TableAssetSource
