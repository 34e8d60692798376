/*
 * Tests the binary table assets that hold the game's CSV data. WriteTableAsset turns a holder into
 * bytes and LoadTableAsset fills another holder from them; the results are compared through the
 * text dumps of RowDump.h. Damaged, foreign or outdated bytes must be refused with a telling
 * error, which the tests provoke by editing good bytes and sealing them again. The last test reads
 * assets produced by the build, so these must exist before it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RowDump.h"
#include "game/CSV/CardData.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/CSV/ConstantDatas.h"
#include "game/CSV/DecoData.h"
#include "game/CSV/EnemyData.h"
#include "game/CSV/TableAsset.h"

using namespace Tavo::CSVData;
using testutil::DumpRow;
using testutil::DumpRows;

namespace {

CatDatas SomeCats() {
    CatDatas holder;
    CatData a;
    a.id = 1001;
    a.prefab_path = "normal";
    a.prefab_name = "cat_1001";
    a.grade = GradeType::Special;
    a.local_name = "Cat_Name_1001";
    // The explicit length carries the string past its embedded NUL, where a plain C string would
    // end.
    a.local_desc = std::string("nul\0inside, \"quotes\" and ünïcödé", 35);
    a.icon_path = "InvenShop";
    a.icon_name = "";
    a.product_gold = -7;
    a.product_gold_sec = std::numeric_limits<int>::max();
    CatData b;
    // This row sets nothing but its id, so the other fields travel with their default values.
    b.id = std::numeric_limits<int>::min();
    holder.SetData({a, b});
    return holder;
}

// Re-seals bytes after a test changed them, so only the intended fault is left.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
    // The last four bytes are the checksum, so they are cut off before the sum is taken over the
    // rest. The input must hold at least four bytes, or the size would wrap around.
    bytes.resize(bytes.size() - 4);
    uint32_t sum = Fnv1a(bytes);
    // The sum goes in lowest byte first: 0x11223344 is appended as 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    return bytes;
}

TEST(TableAsset, EveryRowTypeRoundTripsExactly) {
    CatDatas cats = SomeCats();
    CatDatas catsBack;
    std::string error;
    ASSERT_TRUE(LoadTableAsset(WriteTableAsset(cats), catsBack, error)) << error;
    EXPECT_EQ(DumpRows(catsBack.datas), DumpRows(cats.datas));

    CardDrawWeightDatas weights;
    CardDrawWeightData w;
    // Values that a detour through decimal text or a plain == could blur: an inexact fraction,
    // negative zero, the smallest denormal and the largest float. 16777217 has no float of its own
    // and is already 16777216 before it is stored.
    for (float f : {0.1f, -0.0f, 1e-45f, 3.4028235e38f, 16777217.0f}) {
        w.weight = f;
        weights.datas.push_back(w);
    }
    CardDrawWeightDatas weightsBack;
    ASSERT_TRUE(LoadTableAsset(WriteTableAsset(weights), weightsBack, error)) << error;
    EXPECT_EQ(DumpRows(weightsBack.datas), DumpRows(weights.datas));

    CatCollectionDatas collections;
    CatCollectionData c;
    // cat_id_2 stays unset, so CatList() must skip the gap and give {101, 103}.
    c.id = 3, c.cat_id_1 = 101, c.cat_id_3 = 103, c.reward_type = RewardType::Cat, c.reward_amount = 9;
    collections.datas.push_back(c);
    CatCollectionDatas collectionsBack;
    ASSERT_TRUE(LoadTableAsset(WriteTableAsset(collections), collectionsBack, error)) << error;
    EXPECT_EQ(DumpRows(collectionsBack.datas), DumpRows(collections.datas));
    EXPECT_EQ(collectionsBack.datas[0].CatList(), (std::vector<int>{101, 103}));

    DecoDatas decos;
    DecoData d;
    d.id = 10001, d.order = 2, d.deco_type = DecoType::Object, d.buff_type = BuffType::Mul_Steal_Fish;
    d.prefab_path = "Assets/01BuiltInAssets/Prefabs/Deco";
    decos.datas.push_back(d);
    DecoDatas decosBack;
    ASSERT_TRUE(LoadTableAsset(WriteTableAsset(decos), decosBack, error)) << error;
    EXPECT_EQ(DumpRows(decosBack.datas), DumpRows(decos.datas));

    // A table without rows is valid and loads as an empty one.
    EnemyDatas enemies;
    EnemyDatas enemiesBack;
    ASSERT_TRUE(LoadTableAsset(WriteTableAsset(enemies), enemiesBack, error)) << error;
    EXPECT_TRUE(enemiesBack.datas.empty());

    ConstantDatas constants;
    // ConstantDatas has no list of rows; the holder itself is the one row and is dumped as such.
    constants.attempt_max_count = 50;
    constants.defense_check_weight = 0.3f;
    constants.second_card_multiple = 6.25f;
    ConstantDatas constantsBack;
    ASSERT_TRUE(LoadTableAsset(WriteTableAsset(constants), constantsBack, error)) << error;
    EXPECT_EQ(DumpRow(constantsBack), DumpRow(constants));
}

TEST(TableAsset, SameTableGivesTheSameBytes) {
    // Two separately built holders must give equal bytes, so nothing like an address or a time may
    // enter the asset.
    EXPECT_EQ(WriteTableAsset(SomeCats()), WriteTableAsset(SomeCats()));
    // A list holder's file is named after its row table, CatData, while ConstantDatas uses its own
    // name.
    EXPECT_EQ(TableAssetFileName<CatDatas>(), "CatData.asset");
    EXPECT_EQ(TableAssetFileName<ConstantDatas>(), "ConstantDatas.asset");
}

TEST(TableAsset, DamagedOrForeignAssetsAreRefusedAndLeaveTheHolder) {
    std::vector<uint8_t> good = WriteTableAsset(SomeCats());
    CatDatas target;
    // The target starts with one known row, so a load that fails halfway and touches the holder is
    // noticed.
    target.datas.resize(1);
    target.datas[0].id = 42;
    std::string error;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> flipped = good;
    // One flipped bit without resealing must be caught by the checksum.
    flipped[flipped.size() / 2] ^= 0x01;
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> version = good;
    version[4] = 2;
    std::vector<uint8_t> trailing = good;
    // The extra byte goes in front of the four checksum bytes, so after resealing it counts as
    // content left over behind the rows.
    trailing.insert(trailing.end() - 4, uint8_t{0});
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    // Without resealing, damage stops at the checksum. Resealed bytes pass it and reach the later
    // checks, each known by its part of the error text.
    const Case cases[] = {
        {"checksum", flipped, "checksum"},
        {"truncated", truncated, "checksum"},
        {"truncated_resealed", Resealed(truncated), "ends too early"},
        {"version", Resealed(version), "version 2"},
        {"trailing_bytes", Resealed(trailing), "after its last row"},
        {"not_an_asset", Resealed(magic), "not a table asset"},
        {"empty", {}, "ends too early"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadTableAsset(c.bytes, target, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        ASSERT_EQ(target.datas.size(), 1u) << c.name;
        EXPECT_EQ(target.datas[0].id, 42) << c.name;
    }

    CardDatas cards;
    // The asset is intact here but belongs to another table, so the stored table name must decide.
    EXPECT_FALSE(LoadTableAsset(good, cards, error));
    EXPECT_NE(error.find("holds table CatData, not CardData"), std::string::npos) << error;
    ConstantDatas constants;
    EXPECT_FALSE(LoadTableAsset(good, constants, error));
}

// An older build's CatData without its last column, under the same table name.
struct OldCatData : BaseCSVData {
    // Sharing the name CatData gets this asset past the table name check, which leaves the
    // differing columns as the reason for refusal.
    static constexpr std::string_view TableName = "CatData";
    int id = 0;
    // Self is deduced, so one field list serves const rows being read and mutable rows being
    // filled.
    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        v("id", r.id);
    }
};
struct OldCatDatas : BaseCsvDatas<OldCatData> {};

// A holder whose single enum field lets a test store an undefined member.
struct EnumRow : BaseCSVData {
    static constexpr std::string_view TableName = "EnumRow";
    CardType card = CardType::None;
    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        v("card", r.card);
    }
};
struct EnumRows : BaseCsvDatas<EnumRow> {};

TEST(TableAsset, ColumnsAndEnumValuesMustMatchThisBuild) {
    OldCatDatas old;
    old.datas.resize(1);
    CatDatas cats;
    std::string error;
    EXPECT_FALSE(LoadTableAsset(WriteTableAsset(old), cats, error));
    EXPECT_NE(error.find("rebuild the table assets"), std::string::npos) << error;

    EnumRows rows;
    rows.datas.resize(1);
    // The writer stores the undefined value 7 as it is; the loader is the one to refuse it.
    rows.datas[0].card = static_cast<CardType>(7);
    EnumRows back;
    EXPECT_FALSE(LoadTableAsset(WriteTableAsset(rows), back, error));
    EXPECT_NE(error.find("7 is no CardType"), std::string::npos) << error;
}

TEST(TableAsset, TheBuiltAssetsOfTheGameLoad) {
    const std::string dir = std::string(CATCARDS_BINARY_DIR) + "/content/CSVDataAssets/";
    std::string error;
    CatDatas cats;
    ASSERT_TRUE(LoadTableAssetFile(dir + TableAssetFileName<CatDatas>(), cats, error)) << error;
    // The bounds are minimums, so the content can grow without breaking the test.
    EXPECT_GE(cats.datas.size(), 24u);
    ConstantDatas constants;
    ASSERT_TRUE(LoadTableAssetFile(dir + "ConstantDatas.asset", constants, error)) << error;
    EXPECT_GE(constants.attempt_max_count, 5);
    DecoDatas decos;
    EXPECT_FALSE(LoadTableAssetFile(dir + "NoSuchTable.asset", decos, error));
    EXPECT_NE(error.find("NoSuchTable.asset"), std::string::npos);
}

}  // namespace
