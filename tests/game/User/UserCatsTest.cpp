// Owned cats: gold production over periods and long absences, the summon with
// and without room on the map, and collection claims.
#include <gtest/gtest.h>

#include "UserTestEnv.h"
#include "game/Message/WorldUI_BaseData.h"

namespace {

using engine::SaveStore;

// Each test here sets its saves and table values before the game starts, because the start is what
// takes them in.
class UserCatsTest : public UserTestEnv {
  protected:
    void SetUp() override {
        UserTestEnv::SetUp();
        tables.cats.datas[0].product_gold_sec = 60;  // cat 1001: 5 gold a minute
        tables.cats.datas[0].product_gold = 5;
    }
    // Cat 1001 owned and placed, its period started `secondsAgo` ago, the game live with its actor.
    UserActor* PlacedCat(double secondsAgo) {
        // The cat's own key stores its id, while the placed key is just a flag of 1. All three
        // keys must be written before Start, which builds the owned cats from them.
        SaveStore::SetInt("SaveCat_1001", 1001);
        SaveStore::SetInt("SaveDecoCat_1001", 1);
        SaveTime("SaveCatGold_1001", Now().AddSeconds(-secondsAgo));
        Start();
        // A payment needs both the live game and an actor for the cat, so the helper provides both
        // before a test calls UpdateSecond.
        GoLive();
        return SpawnActor(1001);
    }
};

TEST_F(UserCatsTest, APlacedCatPaysItsCompletedPeriodsAndKeepsTheRest) {
    // 130 seconds hold two full periods of 60, worth 2 x 5 = 10 gold, and leave 10 seconds over.
    UserActor* actor = PlacedCat(130);
    // Drops whatever the start posted, so the exact list below holds only what this one update
    // announces.
    log->Clear();
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 10);
    EXPECT_EQ(user->GoldRewardTime(1001), 10);
    // The saved start moves on by the 120 paid seconds, not to the present, so the 10 left over
    // still count toward the next payment.
    EXPECT_EQ(SaveStore::GetString("SaveCatGold_1001", ""), DefsValue::ToTimeString(Now().AddSeconds(-10)));
    EXPECT_EQ(log->codes,
              (std::vector<eMESSAGE_CODE>{eMESSAGE_CODE::UpdateGold, eMESSAGE_CODE::UpdateWorldIconSlot,
                                          eMESSAGE_CODE::UpdateWorldIconSlot}));
    auto slots = log->Of<UpdateWorldIconSlot>();
    EXPECT_EQ(slots[0].slotType, WorldUISlotType::CatGold);
    EXPECT_EQ(slots[0].targetData->target.Get(), actor->goldPivotTr.Get());
    // The slot data is held through its base type. The ASSERT after the cast ends the test before
    // a null gauge could be read.
    auto* gauge = dynamic_cast<WorldUI_CatGagueData*>(slots[1].targetData.get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(slots[1].slotType, WorldUISlotType::CatGague);
    EXPECT_EQ(gauge->totalDuration, 60.0f);
    // The gauge carries the time still to wait, 60 - 10 = 50, not the time already passed.
    EXPECT_EQ(gauge->duration, 50.0f);
}

TEST_F(UserCatsTest, ALongAbsencePaysEveryCompletedPeriodInOnePayment) {
    // Three days are 259200 seconds, exactly 4320 periods of 60, so nothing is left over and the
    // period time reads 0 afterward.
    PlacedCat(3 * 86400);
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 4320 * 5);
    EXPECT_EQ(user->GoldRewardTime(1001), 0);
    // The clock has not been advanced, so a second payment here would mean the first did not move
    // the period start.
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 4320 * 5) << "paid once";
}

TEST_F(UserCatsTest, NoPaymentWithoutTheLiveGameOrTheActorAndThePeriodStartStays) {
    SaveStore::SetInt("SaveCat_1001", 1001);
    SaveStore::SetInt("SaveDecoCat_1001", 1);
    SaveTime("SaveCatGold_1001", Now().AddSeconds(-600));
    Start();
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 0) << "the game is not live";
    GoLive();
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 0) << "no actor on the map";
    // Both skipped updates left the start alone: all 600 seconds are still due, and the update
    // after the spawn pays ten periods at once, 50 gold.
    EXPECT_EQ(user->GoldRewardTime(1001), 600);
    SpawnActor(1001);
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 50);
}

TEST_F(UserCatsTest, TimeSpentUnplacedPaysNothing) {
    // Thirty seconds is half a period, so nothing is due yet when the cat is removed. Had the old
    // start been kept, the hour away would make 3630 seconds, or 60 periods and 300 gold.
    PlacedCat(30);
    ASSERT_TRUE(user->RemoveDecoCat(1001));
    EXPECT_FALSE(SaveStore::HasKey("SaveDecoCat_1001"));
    engine::SystemClock::Advance(3600);
    user->UpdateSecond();
    ASSERT_TRUE(user->AddDecoCat(1001));
    user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 0);
    EXPECT_EQ(user->GoldRewardTime(1001), 0) << "placing starts a fresh period";
}

TEST_F(UserCatsTest, AZeroPeriodIsLoggedOnceAndPaysNothing) {
    tables.cats.datas[0].product_gold_sec = 0;
    // The capture opens before the start, so a report made during loading would be counted along
    // with those from the three updates.
    engine::LogCapture capture;
    PlacedCat(100);
    for (int i = 0; i < 3; ++i) user->UpdateSecond();
    EXPECT_EQ(user->GetGold(), 0);
    EXPECT_EQ(capture.Count("product_gold_sec"), 1);
}

class UserSummonTest : public UserTestEnv {
  protected:
    void SetUp() override {
        UserTestEnv::SetUp();
        // Three cats, prices 10, 20, 30 and 40 (the last row is read once every cat is owned).
        tables.cats.datas.resize(3);
        tables.catWeights.datas.resize(3);
        tables.summons.datas.resize(4);
        // The price row is picked by the number of cats already owned: row 0 asks 10 with none
        // owned, row 3 asks 40 with all three.
        for (int i = 0; i < 4; ++i) tables.summons.datas[i].need_fish = 10 * (i + 1);
    }
};

TEST_F(UserSummonTest, ASummonWithRoomSpendsThePricePlacesTheCatAndPostsAfterward) {
    SaveStore::SetInt("SaveFish", 25);
    Start();
    log->Clear();
    std::shared_ptr<UserCatData> cat = user->DrawCat({3, 4, 0});
    ASSERT_TRUE(cat);
    EXPECT_EQ(user->GetFish(), 15);
    // The summoned cat is drawn by weight, so the checks take its id from the returned object
    // instead of naming one.
    EXPECT_TRUE(cat->IsDecoCat());
    EXPECT_EQ(SaveStore::GetInt(DefsValue::KeyOf(DefsValue::saveCat, cat->CatData()->id), 0),
              cat->CatData()->id);
    EXPECT_EQ(log->codes, (std::vector<eMESSAGE_CODE>{eMESSAGE_CODE::RemoveFish, eMESSAGE_CODE::DrawCat}));
    auto drawn = log->Of<::DrawCat>();
    EXPECT_EQ(drawn[0].catData, cat);
    EXPECT_EQ(drawn[0].spwanPos.x, 3);
    EXPECT_EQ(user->GetCatNeedFish(), 20) << "the next price";
}

TEST_F(UserSummonTest, ASummonAtThePlacementLimitOwnsTheCatUnplacedAndPostsNoDraw) {
    tables.constants.deco_cat_max_count = 1;
    SaveStore::SetInt("SaveFish", 100);
    Start();
    ASSERT_TRUE(user->DrawCat({}));
    // The first summon has taken the only place. Clearing now makes the counts below belong to the
    // second summon alone.
    log->Clear();
    engine::LogCapture capture;
    std::shared_ptr<UserCatData> second = user->DrawCat({});
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsDecoCat());
    // The full price is paid even without room on the map: 100 - 10 - 20 = 70.
    EXPECT_EQ(user->GetFish(), 70);
    EXPECT_EQ(user->GetDrawCatCount(), 2);
    EXPECT_EQ(log->Count(eMESSAGE_CODE::DrawCat), 0);
    EXPECT_EQ(log->Count(eMESSAGE_CODE::RemoveFish), 1);
    EXPECT_TRUE(capture.Contains("Pell ghost is placed to the maximum quantity."));
}

TEST_F(UserSummonTest, NoSummonWithoutTheFishOrWithEveryCatOwned) {
    // One fish short of the first price of 10.
    SaveStore::SetInt("SaveFish", 9);
    Start();
    EXPECT_FALSE(user->DrawCat({}));
    EXPECT_EQ(user->GetFish(), 9);
    user->AddFish(1000);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(user->DrawCat({}));
    EXPECT_FALSE(user->CheckDrawCat());
    // 1009 fish less 10, 20 and 30 leave 949, well above the next price of 40, so the refusal
    // below comes from having no cat left and not from the fish.
    const int fish = user->GetFish();
    log->Clear();
    EXPECT_FALSE(user->DrawCat({}));
    EXPECT_EQ(user->GetFish(), fish);
    EXPECT_TRUE(log->codes.empty());
    EXPECT_EQ(user->GetCatNeedFish(), 40);
}

TEST_F(UserSummonTest, AMissingPriceRowIsLoggedAndNothingCanBeSummoned) {
    tables.summons.datas.resize(1);  // a price for the first cat only
    SaveStore::SetInt("SaveFish", 1000);
    Start();
    ASSERT_TRUE(user->DrawCat({}));
    engine::LogCapture capture;
    // With no row to read, the price becomes the largest int, which the remaining 990 fish cannot
    // meet, so the summon is refused.
    EXPECT_EQ(user->GetCatNeedFish(), std::numeric_limits<int>::max());
    EXPECT_FALSE(user->DrawCat({}));
    EXPECT_TRUE(capture.Contains("no CatSummonData row for 1 owned cats"));
    EXPECT_EQ(user->GetFish(), 990);
}

TEST_F(UserSummonTest, AWeightTableWithoutDrawableCatsSpendsNothing) {
    // 1000 fish easily cover the first price, so the refusal comes from the weights, and the price
    // must not be taken when no cat can be picked.
    for (auto& row : tables.catWeights.datas) row.weight = 0;
    SaveStore::SetInt("SaveFish", 1000);
    Start();
    EXPECT_FALSE(user->DrawCat({}));
    EXPECT_EQ(user->GetFish(), 1000);
}

class UserCollectionTest : public UserTestEnv {
  protected:
    void SetUp() override {
        UserTestEnv::SetUp();
        auto& rows = tables.collections.datas;
        rows.resize(3);
        // Resetting the row drops the cat ids of the real table, so the collection needs exactly
        // the two cats set below.
        rows[0] = {};
        rows[0].id = 1;
        rows[0].cat_id_1 = 1001;
        rows[0].cat_id_3 = 1003;
        rows[0].reward_type = RewardType::Gold;
        rows[0].reward_amount = 300;
        // The copy keeps both cats and the amount of 300, so a cat reward wrongly paid as gold
        // would show up in the gold count.
        rows[1] = rows[0];
        rows[1].id = 2;
        rows[1].reward_type = RewardType::Cat;
        rows[2] = {};
        rows[2].id = 3;  // no cats at all
        rows[2].reward_type = RewardType::DrawCount;
        rows[2].reward_amount = 7;
    }
};

TEST_F(UserCollectionTest, ACollectionIsClaimedOnceWhenEveryCatIsOwned) {
    Start();
    ASSERT_TRUE(user->AddCat(1001));
    EXPECT_EQ(user->GetCatCollectionProgressText(1), "1/2");
    EXPECT_FALSE(user->CheckCatCollectionRewardAble(1));
    EXPECT_FALSE(user->GetCatCollectionReward(1));
    EXPECT_EQ(user->GetGold(), 0);

    ASSERT_TRUE(user->AddCat(1003));
    EXPECT_EQ(user->GetCatCollectionProgressText(1), "2/2");
    ASSERT_TRUE(user->CheckCatCollectionRewardAble(1));
    log->Clear();
    EXPECT_TRUE(user->GetCatCollectionReward(1));
    EXPECT_EQ(user->GetGold(), 300);
    EXPECT_EQ(SaveStore::GetInt("SaveCatCollection_1", 0), 1);
    EXPECT_EQ(log->codes.back(), eMESSAGE_CODE::GetCatCollectionReward) << "announced after the payment";
    EXPECT_TRUE(user->CheckCatCollectionComplete(1));
    EXPECT_FALSE(user->CheckCatCollectionRewardAble(1));
    EXPECT_FALSE(user->GetCatCollectionReward(1));
    EXPECT_EQ(user->GetGold(), 300);

    // After a restart the claim is known only from the store, so this shows that the saved mark
    // alone blocks a second payment.
    Restart();
    EXPECT_TRUE(user->CheckCatCollectionComplete(1));
    EXPECT_FALSE(user->GetCatCollectionReward(1));
}

TEST_F(UserCollectionTest, ACatRewardIsClaimedAndPaysNothingAndAnEmptyCollectionIsClaimable) {
    Start();
    user->AddCat(1001);
    user->AddCat(1003);
    EXPECT_TRUE(user->GetCatCollectionReward(2));
    EXPECT_TRUE(user->CheckCatCollectionComplete(2));
    EXPECT_EQ(user->GetGold(), 0);
    // The starting draw count comes from the game's own setup, so the reward of 7 is measured
    // against it.
    const int energy = user->GetDrawCount();
    EXPECT_EQ(user->GetCatCollectionProgressText(3), "0/0");
    EXPECT_TRUE(user->GetCatCollectionReward(3));
    EXPECT_EQ(user->GetDrawCount(), energy + 7);
    EXPECT_EQ(user->GetCatCollectionProgressText(99), "");
    // Id 99 is in none of the three rows; an unknown collection is refused, unlike number 3, which
    // exists, needs no cats and can be claimed at once.
    EXPECT_FALSE(user->CheckCatCollectionRewardAble(99));
}

}  // namespace
