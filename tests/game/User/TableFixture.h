#pragma once
// The nine design tables as values: the real ones from the built assets, which a
// test may change before writing them, with an asset catalog, to a folder of its
// own for the table store to load through the catalog.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "game/CSV/CSVDataManager.h"
#include "game/CSV/TableAsset.h"
#include "support/TestContent.h"

struct TableFixture {
    Tavo::CSVData::CatDatas cats;
    Tavo::CSVData::CatSummonDatas summons;
    Tavo::CSVData::CatWeightDatas catWeights;
    Tavo::CSVData::CatCollectionDatas collections;
    Tavo::CSVData::CardDatas cards;
    Tavo::CSVData::CardDrawWeightDatas cardWeights;
    Tavo::CSVData::EnemyDatas enemies;
    Tavo::CSVData::DecoDatas decos;
    Tavo::CSVData::ConstantDatas constants;

    static std::string BuiltFolder() { return std::string(CATCARDS_BINARY_DIR) + "/content/CSVDataAssets"; }

    // The tables the build imported from content/tables.
    static TableFixture Real() {
        TableFixture t;
        t._Read(t.cats);
        t._Read(t.summons);
        t._Read(t.catWeights);
        t._Read(t.collections);
        t._Read(t.cards);
        t._Read(t.cardWeights);
        t._Read(t.enemies);
        t._Read(t.decos);
        t._Read(t.constants);
        return t;
    }

    // Writes every table as an asset into folder, with a catalog that lists each at its address
    // "Assets/01BuiltInAssets/CSVDataAssets/<Name>.asset"; returns the catalog's path.
    std::string WriteTo(const std::filesystem::path& folder) const {
        std::map<std::string, std::pair<std::string, std::string>> files;
        _Add(files, cats);
        _Add(files, summons);
        _Add(files, catWeights);
        _Add(files, collections);
        _Add(files, cards);
        _Add(files, cardWeights);
        _Add(files, enemies);
        _Add(files, decos);
        _Add(files, constants);
        return testcontent::WriteContent(folder, files);
    }

    // The row of a decoration id (for tests that change it).
    Tavo::CSVData::DecoData& Deco(int id) {
        for (auto& row : decos.datas)
            if (row.id == id) return row;
        throw std::runtime_error("no decoration " + std::to_string(id));
    }

  private:
    template <class H>
    static void _Read(H& holder) {
        std::string error;
        if (!Tavo::CSVData::LoadTableAssetFile(BuiltFolder() + "/" + Tavo::CSVData::TableAssetFileName<H>(),
                                               holder, error))
            throw std::runtime_error(error);
    }
    template <class H>
    static void _Add(std::map<std::string, std::pair<std::string, std::string>>& files, const H& holder) {
        std::vector<uint8_t> bytes = Tavo::CSVData::WriteTableAsset(holder);
        std::string file = Tavo::CSVData::TableAssetFileName<H>();
        files["Assets/01BuiltInAssets/CSVDataAssets/" + file] = {file,
                                                                 std::string(bytes.begin(), bytes.end())};
    }
};
