// The table store: lookups over the loaded tables, the decoration order, rows
// that keep their identity when arrays are sorted in place, a missing table,
// and the draws through the engine's generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "content/scenes/GameBoot.h"
#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/GameTestEnv.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"
#include "game/User/TableFixture.h"

namespace {

using namespace Tavo::CSVData;

// Each test holds the tables in memory, may edit them, and then has Store write them to a
// temporary folder for the asset system to serve. The same in-memory tables afterwards provide the
// expected values.
class CSVDataManagerTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        tables = TableFixture::Real();
    }
    // Closes the assets opened by Store or by the test itself, once the base class has finished
    // its own teardown.
    void TearDown() override {
        GameTestEnv::TearDown();
        engine::Assets::Close();
    }
    // The store over the fixture's tables, with asset loads served (Main has started) unless told not.
    CSVDataManager* Store(bool startMain = true) {
        // Writes the tables as they are at this moment, so a test must make its edits before
        // calling Store. The resource manager comes next, then Main if wanted, and the store last.
        engine::Assets::Open(tables.WriteTo(folder.Path()));
        Make<ResourceManager>("ResourceManager");
        if (startMain) StartMain();
        return Make<CSVDataManager>("CSVDataManager");
    }
    void StartMain() {
        Make<BasePlatform::BaseSystem::Main>("Main");
        // One frame has to pass before loads are served, so creating Main alone would not be
        // enough.
        Frames(1);
    }
    TableFixture tables;
    TempFolder folder;
};

TEST_F(CSVDataManagerTest, LookupsFindTheFirstMatchingRow) {
    // With five rows left, a count of 4 is the last one found and 5 is the first to miss.
    tables.summons.datas.resize(5);  // counts 0 to 4
    // A copy of the last card becomes a second fever card at the end of the table. Looking up by
    // type must return the earlier card, while looking up by id 999 must still reach this one.
    CardData secondFever = tables.cards.datas.back();
    secondFever.id = 999;
    secondFever.card_type = CardType::Fever;
    tables.cards.datas.push_back(secondFever);
    CSVDataManager* store = Store();

    EXPECT_EQ(store->GetCatData(1001)->product_gold, tables.cats.datas[0].product_gold);
    EXPECT_EQ(store->GetCatData(4242), nullptr);
    EXPECT_EQ(store->GetMaxDrawCatCount(), static_cast<int>(tables.cats.datas.size()));
    EXPECT_EQ(store->GetCatSummonData(4)->need_fish, tables.summons.datas[4].need_fish);
    EXPECT_EQ(store->GetCatSummonData(5), nullptr);
    EXPECT_NE(store->GetCatWeightData(1001), nullptr);
    EXPECT_EQ(store->GetCatCollectionDataAll().size(), tables.collections.datas.size());
    const CardData* fever = store->GetCardData(CardType::Fever);
    ASSERT_NE(fever, nullptr);
    EXPECT_NE(fever->id, 999) << "the first fever card in table order";
    EXPECT_EQ(store->GetCardData(999)->card_type, CardType::Fever);
    EXPECT_NE(store->GetCardDrawWeightData(fever->id), nullptr);
    EXPECT_EQ(store->ConstantDatas().attempt_max_count, tables.constants.attempt_max_count);
}

TEST_F(CSVDataManagerTest, DecorationsComeInAscendingOrderWithEqualOrdersInTableOrder) {
    // Reversing makes table order differ from the sorted order, so the checks cannot pass just
    // because the table was sorted beforehand.
    std::reverse(tables.decos.datas.begin(), tables.decos.datas.end());
    tables.Deco(30005).order = 3;  // the same order as 10002, later in the reversed table
    tables.Deco(10002).order = 3;
    CSVDataManager* store = Store();
    const auto& decos = store->GetDecoDatas();
    ASSERT_EQ(decos.size(), tables.decos.datas.size());
    EXPECT_TRUE(std::is_sorted(decos.begin(), decos.end(),
                               [](const DecoData* a, const DecoData* b) { return a->order < b->order; }));
    // Returns a position, so two results can be compared for order. The id must be in the list,
    // since the last check on it dereferences the result.
    auto at = [&](int id) {
        return std::find_if(decos.begin(), decos.end(), [id](const DecoData* d) { return d->id == id; });
    };
    // Both have order 3, so only a sort that keeps equal rows in place leaves 30005 in front.
    EXPECT_LT(at(30005), at(10002)) << "30005 comes first in the reversed table";
    // Compares addresses: the list points at the same row that the lookup by id returns, and not
    // at a copy.
    EXPECT_EQ(store->GetDecoData(10002), *at(10002));

    std::vector<const DecoData*> tombs = store->GetDecoDataAll(DecoType::Tomb);
    std::vector<const DecoData*> shop = store->GetDecoDataAllFromShop(DecoType::Tomb);
    // Exactly one tomb may have no price. A second free tomb in the table would break this count.
    EXPECT_EQ(tombs.size(), shop.size() + 1) << "the free tomb is not sold";
    for (const DecoData* d : shop) EXPECT_GT(d->unlock_need_gold, 0);
    EXPECT_TRUE(std::is_sorted(shop.begin(), shop.end(),
                               [](const DecoData* a, const DecoData* b) { return a->order < b->order; }));
}

TEST_F(CSVDataManagerTest, SortingAHandedOutArrayInPlaceMovesPointersNotRows) {
    CSVDataManager* store = Store();
    const CatData* first = store->GetCatData(1001);
    // A reference to the store's own list, not a copy. Sorting it changes what later callers of
    // GetCatDatas see, but it moves only pointers, so row pointers taken earlier stay valid.
    std::vector<const CatData*>& cats = store->GetCatDatas();
    std::sort(cats.begin(), cats.end(), [](const CatData* a, const CatData* b) { return a->id > b->id; });
    EXPECT_EQ(store->GetCatDatas().front()->id, tables.cats.datas.back().id) << "later readers see the order";
    EXPECT_EQ(store->GetCatData(1001), first) << "the row itself did not move";
    EXPECT_EQ(first->id, 1001);
}

TEST_F(CSVDataManagerTest, AMissingOrDamagedTableIsLoggedOnceAndServedEmpty) {
    CSVDataManager* store = Store();
    // The files are spoiled after the store exists and before its first lookup. This works because
    // a table is read only when it is first asked for.
    std::filesystem::remove(folder.Path() / "EnemyData.asset");
    // The temporary stream closes at the end of the statement, so the damaged content is on disk
    // before the store reads it.
    std::ofstream(folder.Path() / "ConstantDatas.asset", std::ios::binary | std::ios::trunc) << "not a table";
    engine::LogCapture capture;
    EXPECT_EQ(store->GetRandomEnemyData(), nullptr);
    // Asking twice separates the two messages: the failed load is logged once and remembered,
    // while the empty enemy table is reported on each call, hence the counts 1 and 2 below.
    EXPECT_EQ(store->GetRandomEnemyData(), nullptr);
    EXPECT_EQ(store->ConstantDatas().attempt_charging_time_sec, 0);
    EXPECT_EQ(store->ConstantDatas().attempt_max_count, 0);
    EXPECT_EQ(capture.Count("Assets/01BuiltInAssets/CSVDataAssets/EnemyData.asset is null"), 1);
    EXPECT_EQ(capture.Count("Assets/01BuiltInAssets/CSVDataAssets/ConstantDatas.asset is null"), 1);
    EXPECT_EQ(capture.Count("the enemy table has no row"), 2);
}

TEST_F(CSVDataManagerTest, ATableAskedForBeforeLoadsAreServedIsLoadedLater) {
    CSVDataManager* store = Store(false);
    // A lookup before loading is possible returns null but must not mark the table as missing. A
    // file that is really absent is remembered as empty; here the next lookup has to try again and
    // succeed.
    EXPECT_EQ(store->GetCatData(1001), nullptr) << "the load gate is closed";
    StartMain();
    ASSERT_NE(store->GetCatData(1001), nullptr);
    EXPECT_EQ(store->GetCatData(1001)->id, 1001);
}

TEST_F(CSVDataManagerTest, TheBuiltCatalogServesEveryTable) {
    // Skips Store, which would serve the temporary folder. The real tables in memory are never
    // written here and act only as expected values for the built catalog.
    engine::Assets::Open(Content::GameBoot::BuildCatalogPath());
    Make<ResourceManager>("ResourceManager");
    StartMain();
    CSVDataManager* store = Make<CSVDataManager>("CSVDataManager");
    EXPECT_EQ(store->GetMaxDrawCatCount(), static_cast<int>(tables.cats.datas.size()));
    EXPECT_EQ(store->GetDecoDatas().size(), tables.decos.datas.size());
    EXPECT_EQ(store->GetCatCollectionDataAll().size(), tables.collections.datas.size());
    EXPECT_NE(store->GetCatSummonData(0), nullptr);
    EXPECT_NE(store->GetCardDrawWeightData(tables.cardWeights.datas[0].id), nullptr);
    EXPECT_NE(store->GetRandomEnemyData(), nullptr);
    EXPECT_EQ(store->ConstantDatas().start_draw_count, tables.constants.start_draw_count);
}

TEST_F(CSVDataManagerTest, TheDrawsUseTheEngineGeneratorAndSkipOwnedCats) {
    CSVDataManager* store = Store();
    // 20 draws give 60 ids, so each list holds three cards. Comparing the whole sequence checks
    // the order as well as the choice.
    auto drawCards = [&] {
        std::vector<int> ids;
        for (int i = 0; i < 20; ++i)
            for (const CardData* card : store->GetDrawCardList()) ids.push_back(card->id);
        return ids;
    };
    engine::Random::InitState(99);
    std::vector<int> first = drawCards();
    EXPECT_EQ(first.size(), 60u);
    engine::Random::InitState(99);
    EXPECT_EQ(drawCards(), first) << "the same seed draws the same cards";

    std::vector<int> owned;
    // With every weighted cat owned except the last, the draw has one candidate left, so it must
    // return that id each time whatever the generator gives. Once that one is owned too, the
    // result is null.
    for (const auto& row : tables.catWeights.datas) owned.push_back(row.id);
    int left = owned.back();
    owned.pop_back();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(store->GetDrawCat(owned)->id, left);
    owned.push_back(left);
    EXPECT_EQ(store->GetDrawCat(owned), nullptr);

    std::set<int> enemies;
    // 200 draws have to reach every enemy at least once, which suits a small table with distinct
    // ids. The generator continues from seed 99, so the outcome repeats from run to run.
    for (int i = 0; i < 200; ++i) enemies.insert(store->GetRandomEnemyData()->id);
    EXPECT_EQ(enemies.size(), tables.enemies.datas.size());
}

}  // namespace
