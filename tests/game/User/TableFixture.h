#pragma once
// The nine design tables as values: the real ones from the built assets, which a
// test may change before writing them to a folder of its own for the table
// store to load (the store reads through TableAssetSource).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/CSV/CSVDataManager.h"
#include "game/CSV/TableAsset.h"
#include "game/CSV/TableAssetSource.h"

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

    // Writes every table as an asset into folder.
    void WriteTo(const std::string& folder) const {
        _Write(folder, cats);
        _Write(folder, summons);
        _Write(folder, catWeights);
        _Write(folder, collections);
        _Write(folder, cards);
        _Write(folder, cardWeights);
        _Write(folder, enemies);
        _Write(folder, decos);
        _Write(folder, constants);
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
    static void _Write(const std::string& folder, const H& holder) {
        std::vector<uint8_t> bytes = Tavo::CSVData::WriteTableAsset(holder);
        std::string path = folder + "/" + Tavo::CSVData::TableAssetFileName<H>();
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot write " + path);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};
