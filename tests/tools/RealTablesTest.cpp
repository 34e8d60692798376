/*
 * Holds the game's own CSV tables to their content rules, to the asset files made from them in the
 * build folder, and to the balance a new player should feel. The tables are loaded once and shared
 * by all the tests, which only read them, so the tests can run in any order. Balance is judged
 * first from computed odds and then by playing out whole sessions with seeded random numbers. An
 * edit to the tables alone can therefore fail here with no code changed.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/CSV/TableAsset.h"
#include "game/CSV/TableLookup.h"
#include "game/CSV/WeightedDraws.h"
#include "tools/TableImporter/DrawOdds.h"
#include "tools/TableImporter/TableImporter.h"

using namespace Tavo::CSVData;
using namespace TableImport;

namespace {

const std::filesystem::path kSources = std::filesystem::path(CATCARDS_SOURCE_DIR) / "content" / "tables";
const std::filesystem::path kAssets =
    std::filesystem::path(CATCARDS_BINARY_DIR) / "content" / "CSVDataAssets";

class RealTables : public testing::Test {
  protected:
    // GoogleTest calls this once, before the suite's first test. ADD_FAILURE reports each load
    // error without stopping, so each test also asserts _loaded before it reads the set.
    static void SetUpTestSuite() {
        std::vector<std::string> errors;
        _loaded = LoadTables(kSources, {}, _set, errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
    static TableSet _set;
    static bool _loaded;
};
TableSet RealTables::_set;
bool RealTables::_loaded = false;

TEST_F(RealTables, KeepEveryContentRule) {
    ASSERT_TRUE(_loaded);
    for (const ContentIssue& issue : CheckContent(_set.tables)) ADD_FAILURE() << DescribeIssue(_set, issue);
}

// H is named by the caller and T is deduced from the rows. The rows are serialised again and
// compared byte for byte with the built file, so changed tables fail until the assets are built
// anew. A failed ASSERT leaves only this helper, and the caller goes on to the next table.
template <class H, class T>
void ExpectAssetMatches(const std::vector<T>& rows) {
    H holder;
    holder.SetData(rows);
    std::vector<uint8_t> built;
    std::string error;
    ASSERT_TRUE(ReadFileBytes((kAssets / TableAssetFileName<H>()).string(), built, error)) << error;
    EXPECT_EQ(built, WriteTableAsset(holder)) << TableAssetFileName<H>() << " is stale";
}

TEST_F(RealTables, TheBuiltAssetsHoldExactlyTheseTables) {
    ASSERT_TRUE(_loaded);
    const ContentTables& t = _set.tables;
    ExpectAssetMatches<CatDatas>(t.cats);
    ExpectAssetMatches<CatSummonDatas>(t.catSummons);
    ExpectAssetMatches<CatWeightDatas>(t.catWeights);
    ExpectAssetMatches<CatCollectionDatas>(t.catCollections);
    ExpectAssetMatches<CardDatas>(t.cards);
    ExpectAssetMatches<CardDrawWeightDatas>(t.cardWeights);
    ExpectAssetMatches<EnemyDatas>(t.enemies);
    ExpectAssetMatches<DecoDatas>(t.decos);
    // The constants are one object, not a list of rows, so they go to WriteTableAsset without a
    // holder and cannot use the helper.
    std::vector<uint8_t> built;
    std::string error;
    ASSERT_TRUE(ReadFileBytes((kAssets / "ConstantDatas.asset").string(), built, error)) << error;
    EXPECT_EQ(built, WriteTableAsset(t.constants));
}

TEST_F(RealTables, CardsPayALittleMostDrawsAndEventsComeNowAndThen) {
    ASSERT_TRUE(_loaded);
    const ContentTables& t = _set.tables;
    DrawOdds odds = ComputeDrawOdds(t.cards, t.cardWeights, t.constants.first_card_multiple,
                                    t.constants.second_card_multiple);
    EXPECT_GT(odds.expectedFish, 5.0);
    EXPECT_LT(odds.expectedFish, 15.0);
    // Each of these kinds must have a card in the table. Its chance of a triple has to lie between
    // 1/120 (about 0.8%) and 1/25 (4%), both ends excluded.
    for (CardType kind : {CardType::Fever, CardType::Atk, CardType::Def}) {
        const CardData* card =
            FindFirst<CardData>(t.cards, [&](const CardData& c) { return c.card_type == kind; });
        ASSERT_NE(card, nullptr);
        double chance = odds.tripleChance[card->id];
        EXPECT_GT(chance, 1.0 / 120) << card->id;  // seen in the first hour's draws
        EXPECT_LT(chance, 1.0 / 25) << card->id;   // but an event, not the usual
    }
}

// A player who spends the start energy one single draw at a time and summons whenever the fish allow.
class SeededRandom : public IDrawRandom {
  public:
    explicit SeededRandom(uint32_t seed) : _gen(seed) {}
    float Range(float a, float b) override { return std::uniform_real_distribution<float>(a, b)(_gen); }
    // The upper bound is exclusive, while the standard distribution includes both ends, hence b -
    // 1: Range(0, 3) gives 0, 1 or 2. The caller must keep a below b, as an empty range is
    // undefined for the distribution.
    int Range(int a, int b) override { return std::uniform_int_distribution<int>(a, b - 1)(_gen); }

  private:
    std::mt19937 _gen;
};

TEST_F(RealTables, TheFirstSessionGivesACatAtOnceAndUsuallyACollection) {
    ASSERT_TRUE(_loaded);
    const ContentTables& t = _set.tables;
    const int sessionDraws =
        t.constants.start_draw_count + 15;  // start energy and a quarter hour of recharge
    int completed = 0, firstCatLate = 0;
    const int players = 300;
    // The seed is the player's number, so a failing run can be repeated with the same 300 players.
    // Another standard library may turn the same seeds into other draws, because the distributions
    // are not fixed by the standard.
    for (int seed = 1; seed <= players; ++seed) {
        SeededRandom random(static_cast<uint32_t>(seed));
        std::vector<int> owned;
        long fish = 0;
        bool collection = false;
        for (int draw = 0; draw < sessionDraws && !collection; ++draw) {
            for (const CardData* card : DrawCardList(t.cardWeights, t.cards, t.constants.first_card_multiple,
                                                     t.constants.second_card_multiple, random))
                fish += std::max(0, card->reward_fish);
            // One draw can pay for several cats. The price row is looked up by the number of cats
            // owned, so it changes after each summon; the loop ends when no row fits, the fish run
            // short or DrawCat returns null.
            while (true) {
                const CatSummonData* price = FindFirst<CatSummonData>(
                    t.catSummons,
                    [&](const CatSummonData& s) { return s.count == static_cast<int>(owned.size()); });
                if (!price || fish < price->need_fish) break;
                const CatData* cat = DrawCat(t.catWeights, owned, t.cats, random);
                if (!cat) break;
                fish -= price->need_fish;
                owned.push_back(cat->id);
                // draw counts from zero, so 5 is the sixth draw: a first cat that comes then or
                // later is late.
                if (owned.size() == 1 && draw >= 5) ++firstCatLate;
            }
            // A collection is complete when each of its ids is owned, in whatever order the cats
            // came. The first complete one ends this player's session through the outer loop's
            // condition.
            for (const CatCollectionData& c : t.catCollections) {
                bool all = true;
                for (int id : c.CatList())
                    all = all && std::find(owned.begin(), owned.end(), id) != owned.end();
                collection = collection || all;
            }
        }
        completed += collection;
    }
    // The limit is worked out in integers: 300 * 6 / 10 is 180, so at least 181 players must
    // complete a collection.
    EXPECT_EQ(firstCatLate, 0);
    EXPECT_GT(completed, players * 6 / 10) << completed << " of " << players;
}

}  // namespace
