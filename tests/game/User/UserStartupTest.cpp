// The player data at start-up: what a fresh install holds and writes, that a
// restart reads back exactly what was saved, and the two analytics events.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "UserSnapshot.h"
#include "UserTestEnv.h"

namespace {

using engine::SaveStore;

// Starts the managers on an empty or prepared store and compares what memory, SaveStore, the
// message log and the analytics file then hold. Stop destroys the managers and leaves the save
// alone, so progress that matches after Restart must have come from the store. The round-trip test
// plays through many kinds of change first and compares text snapshots, which makes a lost key
// show up as a differing line.
class UserStartupTest : public UserTestEnv {};

TEST_F(UserStartupTest, FreshInstallHoldsTheStartingValuesAndWritesOnlyTheFreeDecorations) {
    Start();
    const auto& c = tables.constants;
    EXPECT_EQ(user->GetGold(), 0);
    EXPECT_EQ(user->GetFish(), 0);
    EXPECT_EQ(user->GetDef(), 0);
    EXPECT_EQ(user->GetDrawCount(), c.start_draw_count);
    EXPECT_EQ(user->GetMaxDrawCount(), c.attempt_max_count);
    EXPECT_EQ(user->GetDrawCatCount(), 0);
    EXPECT_EQ(user->GetDrawRemainTime(), c.attempt_charging_time_sec)
        << "the first recharge is one period away";
    EXPECT_FALSE(user->CheckFever());

    std::vector<int> owned;
    for (const auto& d : user->Decos().DecoList()) owned.push_back(d.DecoData()->id);
    EXPECT_EQ(owned, (std::vector<int>{10010, 20005})) << "the free decorations, in ascending order";
    EXPECT_EQ(user->GetApplayDeco(DecoType::Tomb), DefsValue::defaultTombDecoId);
    EXPECT_EQ(user->GetApplayDeco(DecoType::Theme), DefsValue::defaultThemeDecoId);
    EXPECT_EQ(user->GetApplayDeco(DecoType::Object), 0);

    // Only the free decorations' ownership is written; every default stays unwritten.
    EXPECT_TRUE(SaveStore::HasKey("SaveDeco_10010"));
    EXPECT_TRUE(SaveStore::HasKey("SaveDeco_20005"));
    for (const char* key :
         {"SaveGold", "SaveFish", "SaveDef", "SaveDrawCount", "SaveDrawTime", "SaveDefRewardTime",
          "SaveDecoApply_0", "SaveDecoApply_1", "SaveDecoApply_2", "SaveTutorialCount_1"})
        EXPECT_FALSE(SaveStore::HasKey(key)) << key;
    EXPECT_EQ(log->Count(eMESSAGE_CODE::UpdateMaxDrawCount), 1) << "posted once the start-up committed";
}

TEST_F(UserStartupTest, ARestartReadsBackExactlyWhatWasSaved) {
    // With room for two of the four summoned cats, the save holds both placed and unplaced ones.
    tables.constants.deco_cat_max_count = 2;
    Start();
    GoLive();
    user->AddGold(5000);
    user->AddFish(400);
    user->AddDef(2);
    ASSERT_EQ(user->GetDrawCard(MagnificationType::X5).size(), 3u);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(user->DrawCat({1, 2, 0})) << "summon " << i;
    // Zero means that no unplaced cat was found; otherwise the last one in the list is kept, and
    // any of them would do.
    int unplaced = 0;
    for (const auto& cat : user->Cats().CatList())
        if (!cat->IsDecoCat()) unplaced = cat->CatData()->id;
    ASSERT_NE(unplaced, 0) << "two of the four cats found no room";
    // Both places are taken, so one cat has to leave before the unplaced one can be added.
    ASSERT_TRUE(user->RemoveDecoCat(user->GetCatDecoList().front()->CatData()->id));
    ASSERT_TRUE(user->AddDecoCat(unplaced));
    ASSERT_TRUE(user->BuyDeco(10002));  // an energy buff
    ASSERT_TRUE(user->BuyDeco(30001));
    ASSERT_TRUE(user->ApplyDeco(DecoType::Object, 30001));
    ASSERT_TRUE(user->ReleaseDeco(DecoType::Theme));
    user->UpdateTutorial(TutorialType::Draw, false);
    user->UpdateTutorial(TutorialType::Inven, false);
    engine::SystemClock::Advance(125);
    user->UpdateSecond();  // a recharge is due: the next one is saved
    // The snapshots are taken 7 seconds after the update, part of the way through the timers. The
    // clock then stands still until the comparison, so a timer that began afresh on restart would
    // differ.
    engine::SystemClock::Advance(7);
    std::string memory = MemorySnapshot(*user);
    std::string store = StoreSnapshot(tables);

    Restart();
    EXPECT_EQ(MemorySnapshot(*user), memory);
    EXPECT_EQ(StoreSnapshot(tables), store) << "the start-up rewrites only what it read";
}

// Opens the file anew on each call, so events written since the last call are seen. A file that
// cannot be opened gives an empty text, which fails the searches.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(UserStartupTest, GameStartedCarriesTheOwnedCatsAndGameFinishedFollowsAtQuit) {
    TempFolder folder;
    std::string events = folder.File(engine::AnalyticsSdk::kFileName);
    // SetUp has reset the SDK, and Start sends game_started, so the events file must be set before
    // it.
    ASSERT_TRUE(engine::AnalyticsSdk::Initialize(events));
    Start();
    EXPECT_NE(ReadAll(events).find(R"("event":"game_started","level":0)"), std::string::npos)
        << ReadAll(events);

    // These keys go straight into the store, behind the running manager's back; the level becomes
    // 2 only when Restart reads them.
    SaveStore::SetInt("SaveCat_1001", 1001);
    SaveStore::SetInt("SaveCat_1002", 1002);
    Restart();
    EXPECT_NE(ReadAll(events).find(R"("event":"game_started","level":2)"), std::string::npos);
    Engine().ApplicationQuit();
    EXPECT_NE(ReadAll(events).find(R"("event":"game_finished","score":2)"), std::string::npos)
        << ReadAll(events);
}

TEST_F(UserStartupTest, InitRunsOncePerManager) {
    Start();
    user->AddGold(10);
    // Capturing begins after Start, so the line can only come from the second Init.
    engine::LogCapture capture;
    user->Init();
    EXPECT_TRUE(capture.Contains("Init runs once"));
    EXPECT_EQ(user->GetGold(), 10);
}

}  // namespace
