// Buffs come from owning decorations, never from applying them, and never go
// down; a buffed fly-in icon pays 1 + the buff rounded half to even.
#include <gtest/gtest.h>

#include "UserTestEnv.h"
#include "game/Defs/DefsReward.h"

namespace {

using Tavo::CSVData::DecoData;

// Changes the design tables in memory, starts the player data on them, then compares buff values,
// payouts and posted messages. Table edits must come before Start to count. Buff values stand in
// the tables as ten-thousandths, so 3000 reads back as 0.3, and the payout tests follow that
// fraction through the rounding to whole fish.
class UserBuffTest : public UserTestEnv {
  protected:
    // A free decoration (owned from the start) of that buff and value.
    void AddFreeDeco(int id, BuffType buff, int value) {
        // A copy of an existing row keeps every field not set below at a real value. It must be a
        // copy, because push_back may move the rows and leave a reference dangling.
        DecoData row = tables.Deco(30008);
        row.id = id;
        row.order = 100 + id % 100;
        row.buff_type = buff;
        row.value = value;
        row.unlock_need_gold = 0;
        tables.decos.datas.push_back(row);
    }
};

TEST(DefsRewardRounding, APerIconAmountRoundsHalvesToEven) {
    struct Case {
        float buff;
        int amount;
    } cases[] = {{0.0f, 1}, {0.25f, 1}, {0.4f, 1}, {0.5f, 2}, {0.6f, 2}, {1.5f, 2}, {2.5f, 4}, {-0.5f, 0}};
    for (const Case& c : cases) EXPECT_EQ(DefsReward::PerIconAmount(c.buff), c.amount) << "buff " << c.buff;
    EXPECT_EQ(DefsReward::RoundHalfToEven(2.5f), 2);
    EXPECT_EQ(DefsReward::RoundHalfToEven(3.5f), 4);
    EXPECT_EQ(DefsReward::RoundHalfToEven(-1.5f), -2);
    // A value beyond the int range stops at the largest int; a plain cast of it would be undefined
    // behaviour.
    EXPECT_EQ(DefsReward::RoundHalfToEven(1e20f), 2147483647);
}

// Two terms of 3000 add up to 0.6, and 1.6 rounds to 2. The single 4000 gives 1.4, which rounds to
// 1. A buff type that no owned decoration carries reads as 0.
TEST_F(UserBuffTest, OwnedMultiplierBuffsSumTheirTermsInSinglePrecision) {
    AddFreeDeco(30101, BuffType::Mul_Fish_Get, 3000);
    AddFreeDeco(30102, BuffType::Mul_Fish_Get, 3000);
    AddFreeDeco(30103, BuffType::Mul_Steal_Fish, 4000);
    Start();
    EXPECT_FLOAT_EQ(user->GetBuffValue(BuffType::Mul_Fish_Get), 0.6f);
    EXPECT_EQ(DefsReward::PerIconAmount(user->GetBuffValue(BuffType::Mul_Fish_Get)), 2);
    EXPECT_FLOAT_EQ(user->GetBuffValue(BuffType::Mul_Steal_Fish), 0.4f);
    EXPECT_EQ(DefsReward::PerIconAmount(user->GetBuffValue(BuffType::Mul_Steal_Fish)), 1)
        << "below +0.5: nothing extra";
    EXPECT_EQ(user->GetBuffValue(BuffType::Mul_Fever_Fish), 0.0f);
}

TEST_F(UserBuffTest, BuffsComeFromOwningNotFromApplyingAndNeverGoDown) {
    Start();
    user->AddGold(100000);
    ASSERT_TRUE(user->BuyDeco(20001));  // a theme with +0.15 fish
    EXPECT_FLOAT_EQ(user->GetBuffValue(BuffType::Mul_Fish_Get), 0.15f) << "owned, never applied";
    ASSERT_TRUE(user->ApplyDeco(DecoType::Theme, 20001));
    ASSERT_TRUE(user->ReleaseDeco(DecoType::Theme));
    ASSERT_TRUE(user->ApplyDeco(DecoType::Theme, 20005));
    EXPECT_FLOAT_EQ(user->GetBuffValue(BuffType::Mul_Fish_Get), 0.15f);
    // After the restart the buff has to be worked out again from the saved ownership.
    Restart();
    EXPECT_FLOAT_EQ(user->GetBuffValue(BuffType::Mul_Fish_Get), 0.15f);
}

TEST_F(UserBuffTest, AnEnergyBuffRaisesTheMaximumAtOnceAndLeavesTheEnergy) {
    Start();
    user->AddGold(1000);
    const int energy = user->GetDrawCount();
    // Clearing the log here leaves only the purchase's own messages to count.
    log->Clear();
    ASSERT_TRUE(user->BuyDeco(10002));  // +5 energy
    EXPECT_EQ(user->GetMaxDrawCount(), tables.constants.attempt_max_count + 5);
    EXPECT_EQ(user->GetDrawCount(), energy);
    EXPECT_EQ(log->Count(eMESSAGE_CODE::UpdateMaxDrawCount), 1);
    // The 5 must be added once to the table's maximum; a second addition on loading would show
    // here.
    Restart();
    EXPECT_EQ(user->GetMaxDrawCount(), tables.constants.attempt_max_count + 5);
}

// Rounding comes before the multiplication. 5000 makes 1.5, rounded to 2, times five is 10;
// multiplying first would give 7.5 and so 8. Likewise 15000 pays 10 and not 12, and 2500 pays 5
// and not 6.
TEST_F(UserBuffTest, FeverFishPayTheRoundedBuffTimesFiveInAFiveFoldDraw) {
    struct Case {
        int value;  // ten-thousandths
        int x1, x5;
    } cases[] = {{5000, 2, 10}, {15000, 2, 10}, {2500, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each pass starts over with an empty save and unchanged tables. Otherwise fish from the
        // pass before would remain in the total, and its decoration would add to the buff.
        Stop();
        engine::SaveStore::DeleteAll();
        tables = TableFixture::Real();
        AddFreeDeco(30199, BuffType::Mul_Fever_Fish, c.value);
        Start();
        log->Clear();
        user->GrantFeverFish(MagnificationType::X1);
        EXPECT_EQ(user->GetFish(), c.x1);
        user->GrantFeverFish(MagnificationType::X5);
        // The fish count is a running total, so the single payout is still in it: 2 + 10 = 12 in
        // the first case.
        EXPECT_EQ(user->GetFish(), c.x1 + c.x5);
        auto counts = log->Of<AddFishCount>();
        ASSERT_EQ(counts.size(), 2u);
        EXPECT_EQ(counts[1].addFish, c.x5);
        EXPECT_EQ(counts[1].gradeType, GradeType::Special);
    }
}

TEST_F(UserBuffTest, AFeverRequestsItsIconsOnGameTimeAndEachPaysWhenItsFadeEnds) {
    tables.constants.fish_produced_per_fever = 3;
    Start();
    user->StartFever(MagnificationType::X1, {10, 20, 0});
    EXPECT_TRUE(user->CheckFever());
    EXPECT_EQ(log->Of<ShowRewardAnimation>().size(), 1u) << "the first icon at once";
    // The remaining icons are requested while frames pass, so the fever has to run to its end
    // before all three are in the log.
    RunUntil([&] { return !user->CheckFever(); });
    // These are copies, so the callbacks inside them can still be called after Stop.
    auto icons = log->Of<ShowRewardAnimation>();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].iconName, "ic_fever_fish");
    EXPECT_EQ(icons[0].rangeType, RewardAniRangeType::Floor);
    EXPECT_EQ(icons[0].range, 500);
    EXPECT_EQ(user->GetFish(), 0) << "nothing is paid before the icons land";
    // The test stands in for the overlay by calling each completion itself. Without a buff an icon
    // pays 1, so three pay 3.
    for (auto& icon : icons) icon.onComplete();
    EXPECT_EQ(user->GetFish(), 3);
    auto modes = log->Of<UpdateFeverMode>();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_TRUE(modes[0].isStart);
    EXPECT_FALSE(modes[1].isStart);
    Stop();
    icons[0].onComplete();  // the grant is bound weakly: with the manager gone it does nothing
}

// No frame runs between StartFever and the checks, so both the start and the end message must be
// posted inside that call.
TEST_F(UserBuffTest, AFeverWithNoIconsStartsAndEndsAtOnce) {
    tables.constants.fish_produced_per_fever = 0;
    Start();
    user->StartFever(MagnificationType::X5, {});
    EXPECT_FALSE(user->CheckFever());
    EXPECT_EQ(log->Count(eMESSAGE_CODE::UpdateFeverMode), 2);
}

}  // namespace
