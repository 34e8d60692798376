/*
 * Gathers the parsed design tables in one value, which LoadTables fills, CheckContent reads and
 * WriteAssets writes out. An index into a vector serves as the row number of an issue, so the rows
 * must keep the order of their source file.
 */
#pragma once
// The nine design tables as the importer holds them while it checks them.
#include <vector>

#include "game/CSV/CardData.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/CSV/ConstantDatas.h"
#include "game/CSV/DecoData.h"
#include "game/CSV/EnemyData.h"

namespace TableImport {

struct ContentTables {
    std::vector<Tavo::CSVData::CatData> cats;
    std::vector<Tavo::CSVData::CatSummonData> catSummons;
    std::vector<Tavo::CSVData::CatWeightData> catWeights;
    std::vector<Tavo::CSVData::CatCollectionData> catCollections;
    std::vector<Tavo::CSVData::CardData> cards;
    std::vector<Tavo::CSVData::CardDrawWeightData> cardWeights;
    std::vector<Tavo::CSVData::EnemyData> enemies;
    std::vector<Tavo::CSVData::DecoData> decos;
    Tavo::CSVData::ConstantDatas constants;
};

}  // namespace TableImport
