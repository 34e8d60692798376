// Damaged saves and a device clock that jumps: each gives an error line and a
// safe value, never a crash, a stuck timer or a negative or wrapped amount.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <limits>

#include "UserTestEnv.h"
#include "engine/TempFolder.h"

namespace {

using engine::SaveStore;
// Seeds SaveStore with damaged values before Start, or moves SystemClock under running player
// data, then checks the values, the log lines and what later updates do. The clock tests that pay
// gold first go live, place a cat and spawn its actor, then step the clock and call UpdateSecond,
// which settles both the energy recharge and the gold production. Where a test restarts, the new
// managers must cope with what the old ones saved.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr double kTenYears = 10.0 * 365 * 86400;

class UserSavedFaultsTest : public UserTestEnv {
  protected:
    void SetUp() override {
        UserTestEnv::SetUp();
        // Start writes the tables to a folder and opens them as assets, so a test has to change
        // them before it calls Start.
        tables.constants.defense_check_weight = 1.0f;  // a readable old shield time always loses one
        tables.constants.defense_check_min = 60;
    }
};

TEST_F(UserSavedFaultsTest, AnUnreadableSavedTimeIsLoggedAndReadsAsItsAbsentDefault) {
    struct Case {
        const char* key;
        std::function<void()> store;
        std::function<void(UserDataManager&)> check;
    };
    const int period = tables.constants.attempt_charging_time_sec;
    const Case cases[] = {
        {"SaveDrawTime", [] { SaveStore::SetString("SaveDrawTime", "next Tuesday"); },
         [period](UserDataManager& u) { EXPECT_EQ(u.GetDrawRemainTime(), period); }},
        {"SaveDrawTime", [] { SaveStore::SetInt("SaveDrawTime", 42); },  // another type
         [period](UserDataManager& u) { EXPECT_EQ(u.GetDrawRemainTime(), period); }},
        {"SaveDefRewardTime", [] { SaveStore::SetString("SaveDefRewardTime", "2026-13-45 99:00:00"); },
         [](UserDataManager& u) { EXPECT_EQ(u.GetDef(), 3) << "read as now: too recent for a loss"; }},
        {"SaveCatGold_1001", [] { SaveStore::SetString("SaveCatGold_1001", ""); },
         [](UserDataManager& u) { EXPECT_EQ(u.GoldRewardTime(1001), 0) << "the period starts now"; }},
    };
    bool started = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SaveStore::DeleteAll();
        SaveStore::SetInt("SaveDef", 3);
        SaveStore::SetInt("SaveCat_1001", 1001);
        SaveStore::SetInt("SaveDecoCat_1001", 1);
        // Every case begins with readable times, 5 seconds into the gold period and five hours
        // since the shield check, and c.store then replaces or adds a single key. Had the good
        // value been used, the cat would show 5 seconds instead of 0, and the shield would have
        // dropped below 3.
        SaveTime("SaveCatGold_1001", Now().AddSeconds(-5));
        SaveTime("SaveDefRewardTime", Now().AddSeconds(-3600 * 5));
        c.store();
        engine::LogCapture capture;
        // The first pass has no managers yet; later passes need Restart, which destroys the old
        // ones before new ones read the save.
        started ? Restart() : Start();
        started = true;
        EXPECT_TRUE(capture.Contains(c.key)) << "the damaged key is named in the log";
        c.check(*user);
    }
}

TEST_F(UserSavedFaultsTest, SavedIdsMissingFromTheTablesAreLoggedAndSkipped) {
    SaveStore::SetInt("SaveDecoApply_2", 99999);  // no such decoration
    SaveStore::SetInt("SaveDecoApply_0", 20001);  // a theme saved as the tomb
    SaveStore::SetInt("SaveCat_99999", 99999);
    SaveStore::SetInt("SaveDeco_99999", 99999);
    engine::LogCapture capture;
    Start();
    EXPECT_TRUE(capture.Contains("SaveDecoApply_2"));
    EXPECT_TRUE(capture.Contains("SaveDecoApply_0"));
    EXPECT_EQ(user->GetApplayDeco(DecoType::Object), 0);
    // The tomb slot falls back to its default decoration, while the object slot has none and reads
    // 0.
    EXPECT_EQ(user->GetApplayDeco(DecoType::Tomb), DefsValue::defaultTombDecoId);
    EXPECT_EQ(user->GetDrawCatCount(), 0);
    EXPECT_FALSE(user->CheckHaveDeco(99999));
    // The two left are the free decorations granted at start-up; the unknown id adds no third
    // entry.
    EXPECT_EQ(user->Decos().DecoList().size(), 2u);
}

TEST_F(UserSavedFaultsTest, AClockMovedFarBackRestartsTheTimersFromNow) {
    const int period = tables.constants.attempt_charging_time_sec;
    SaveStore::SetInt("SaveDrawCount", 3);
    SaveStore::SetInt("SaveCat_1001", 1001);
    Start();
    // Gold production asks the play mode for its actors, so the game must be live, the cat placed
    // and its actor spawned before UpdateSecond can pay anything.
    GoLive();
    ASSERT_TRUE(user->AddDecoCat(1001));
    SpawnActor(1001);
    const int gold = user->GetGold();

    engine::SystemClock::Advance(-kTenYears);
    engine::LogCapture capture;
    user->UpdateSecond();
    EXPECT_EQ(capture.Count("clock moved back"), 2) << "the recharge and the cat each say so";
    EXPECT_EQ(user->GetDrawRemainTime(), period) << "not ten years";
    EXPECT_EQ(user->GoldRewardTime(1001), 0);
    EXPECT_EQ(user->GetGold(), gold);
    EXPECT_EQ(user->GetDrawCount(), 3);

    // From the moved clock on, both run as usual.
    engine::SystemClock::Advance(tables.cats.datas[0].product_gold_sec);
    // Exactly one production period has passed since the timers restarted, so exactly one payment
    // is due. The test relies on datas[0] being the row of cat 1001.
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), gold + tables.cats.datas[0].product_gold);
    // The recharge has now run for product_gold_sec plus period seconds. A single charge is the
    // right answer as long as product_gold_sec is shorter than period.
    engine::SystemClock::Advance(period);
    user->UpdateSecond();
    EXPECT_EQ(user->GetDrawCount(), 3 + tables.constants.attempt_charging_per_num_of_time);
}

TEST_F(UserSavedFaultsTest, SavedTimesAfterNowAreLoggedAtStartUpAndReadAsNow) {
    const int period = tables.constants.attempt_charging_time_sec;
    SaveTime("SaveDrawTime", Now().AddSeconds(kTenYears));
    SaveTime("SaveDefRewardTime", Now().AddSeconds(kTenYears));
    SaveStore::SetInt("SaveDef", 2);
    SaveStore::SetInt("SaveCat_1001", 1001);
    // The cat is saved as placed because only a placed cat keeps its period start; an unplaced one
    // starts afresh when it is placed.
    SaveStore::SetInt("SaveDecoCat_1001", 1);
    SaveTime("SaveCatGold_1001", Now().AddSeconds(kTenYears));
    engine::LogCapture capture;
    Start();
    // One line for each of the three future times: the recharge, the shield and the cat.
    EXPECT_EQ(capture.Count("clock moved back"), 3);
    EXPECT_EQ(user->GetDrawRemainTime(), period);
    EXPECT_EQ(user->GoldRewardTime(1001), 0);
    EXPECT_EQ(user->GetDef(), 2) << "no loss: the shield time reads as now";
}

TEST_F(UserSavedFaultsTest, AClockMovedFarForwardFillsWithinTheCapsAndNeverWraps) {
    // At this rate three payments make 3,000,000,000, already above the 2,147,483,647 an int can
    // hold.
    tables.cats.datas[0].product_gold = 1'000'000'000;  // a lifetime of production exceeds 32 bits
    SaveStore::SetInt("SaveDrawCount", 10);
    SaveStore::SetInt("SaveCat_1001", 1001);
    Start();
    GoLive();
    ASSERT_TRUE(user->AddDecoCat(1001));
    SpawnActor(1001);

    // This is 6,307,200,000 seconds, so even the elapsed time does not fit in an int.
    engine::SystemClock::Advance(200.0 * 365 * 86400);
    engine::LogCapture capture;
    user->UpdateSecond();
    EXPECT_EQ(capture.Count("far forward"), 2);
    // The cap applies to what the jump adds, not to the total, so the 10 already held stay on top
    // of a full maximum.
    EXPECT_EQ(user->GetDrawCount(), 10 + user->GetMaxDrawCount()) << "the gain is capped at the maximum";
    EXPECT_GT(user->GetDrawRemainTime(), 0);
    EXPECT_LE(user->GetDrawRemainTime(), tables.constants.attempt_charging_time_sec);
    EXPECT_EQ(user->GetGold(), kIntMax) << "saturated, not wrapped";
    EXPECT_GE(user->GoldRewardTime(1001), 0);
    EXPECT_LT(user->GoldRewardTime(1001), tables.cats.datas[0].product_gold_sec);
}

TEST_F(UserSavedFaultsTest, AClockAtTheEndOfTimeStillSavesAndReadsBack) {
    // Only 30 seconds remain before the largest date, and the loop asks for 180, so its first step
    // already reaches the end.
    engine::SystemClock::SetFixed(engine::DateTime::maxValue().AddSeconds(-30));
    SaveStore::SetInt("SaveDrawCount", 1);
    Start();
    for (int i = 0; i < 3; ++i) {
        engine::SystemClock::Advance(60);
        user->UpdateSecond();
    }
    EXPECT_GE(user->GetDrawCount(), 1);
    EXPECT_GE(user->GetDrawRemainTime(), 0);
    Restart();
    EXPECT_GE(user->GetDrawRemainTime(), 0);
}

TEST_F(UserSavedFaultsTest, AdditionsSaturateAtTheThirtyTwoBitLimit) {
    Start();
    struct Case {
        const char* what;
        std::function<bool(int)> add;
        std::function<int()> get;
    } cases[] = {
        {"gold", [&](int n) { return user->AddGold(n); }, [&] { return user->GetGold(); }},
        {"fish", [&](int n) { return user->AddFish(n); }, [&] { return user->GetFish(); }},
        {"energy", [&](int n) { return user->AddDrawCount(n); }, [&] { return user->GetDrawCount(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.add(kIntMax - 5));
        // From 2,147,483,642 the sum would be 4,294,967,289. The addition still reports success
        // and stops at kIntMax.
        ASSERT_TRUE(c.add(kIntMax));
        EXPECT_EQ(c.get(), kIntMax);
    }
    EXPECT_EQ(SaveStore::GetInt("SaveGold", 0), kIntMax);
}

// Numbers no rule of the game writes (an edited save, an older build): each is logged and loads within the
// rules' bounds; the next change writes a sound value.
TEST_F(UserSavedFaultsTest, SavedNumbersOutOfRangeOrOfAnotherTypeLoadWithinTheRules) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    // Opening the store once creates the prefs table. It is closed again so that raw SQL can put
    // in values that SetInt has no way to write.
    ASSERT_TRUE(SaveStore::Open(path));
    SaveStore::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // 2147483648 is one above kIntMax and would turn into -2147483648 if cut to 32 bits. The
    // shield value lies below the 32-bit range, and the energy is text under a key that is read as
    // a number.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('SaveGold', 0, 2147483648), ('SaveFish', 0, -40),"
                           "('SaveDef', 0, -8589934597), ('SaveDrawCount', 0, 'lots'),"
                           "('SaveTutorialCount_1', 0, -3), ('SaveTutorialCount_2', 0, 1e30);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(SaveStore::Open(path));
    engine::LogCapture capture;
    Start();
    EXPECT_EQ(user->GetGold(), kIntMax) << "saturates, never wraps to a negative gold";
    EXPECT_EQ(user->GetFish(), 0);
    EXPECT_EQ(user->GetDef(), 0);
    EXPECT_EQ(user->GetDrawCount(), tables.constants.start_draw_count) << "a text reads as the key's default";
    EXPECT_TRUE(user->CheckTutorial(TutorialType::Draw)) << "a negative count reads as 0";
    EXPECT_FALSE(user->CheckTutorial(TutorialType::Cartoon)) << "a huge count saturates";
    // The key may be followed by a closing quote or directly by a space, so both spellings are
    // counted and one match is enough.
    for (const char* key :
         {"SaveGold", "SaveFish", "SaveDef", "SaveDrawCount", "SaveTutorialCount_1", "SaveTutorialCount_2"})
        EXPECT_GE(capture.Count(std::string(key) + "' holds") + capture.Count(std::string(key) + " holds"), 1)
            << key << " is named in the log";
    // The 2 is added to the loaded 0, not to the stored -40. Otherwise -38 would be written and
    // the restart would read 0 again.
    ASSERT_TRUE(user->AddFish(2));
    Restart();
    EXPECT_EQ(user->GetFish(), 2);
    // The store lets go of save.db while folder is still in scope.
    SaveStore::Close();
}

}  // namespace
