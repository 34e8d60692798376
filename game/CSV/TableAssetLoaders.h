#pragma once
// The asset catalog's loaders of the nine design tables: the eight row holders
// (CatDatas, ...) and the single record ConstantDatas, decoded from their table
// asset bytes (TableAsset.h). A table asset that does not decode gives null and
// an error line with the address and the reason.
namespace Tavo::CSVData {

// Registers the nine loaders with engine::Assets once; later calls do nothing.
void RegisterTableLoaders();

}  // namespace Tavo::CSVData
