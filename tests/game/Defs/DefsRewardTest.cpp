// Rewards and fees paid through the player data.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/Defs/DefsReward.h"
#include "game/User/UserTestEnv.h"

namespace {

class DefsRewardTest : public UserTestEnv {};

TEST_F(DefsRewardTest, GoldFishAndEnergyArePaidAndOtherKindsPayNothing) {
    Start();
    // The starting count is read here so that the final check depends only on what is paid below.
    const int energy = user->GetDrawCount();
    // With zero as the second argument the third one supplies the amount, so 7 gold is paid; fish
    // gets its 3 from the second argument alone.
    EXPECT_TRUE(DefsReward::GetReward(RewardType::Gold, 0, 7));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::Fish, 3));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::DrawCount, 2));
    // Paying the full maximum on top of what is already held must exceed the maximum.
    EXPECT_TRUE(DefsReward::GetReward(RewardType::DrawCount, user->GetMaxDrawCount())) << "no cap";
    // Clearing the log limits the check to the two kinds below, which report success without
    // producing an entry.
    log->Clear();
    EXPECT_TRUE(DefsReward::GetReward(RewardType::Cat, 3));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::None, 3));
    EXPECT_TRUE(log->codes.empty());
    EXPECT_EQ(user->GetGold(), 7);
    EXPECT_EQ(user->GetFish(), 3);
    EXPECT_EQ(user->GetDrawCount(), energy + 2 + user->GetMaxDrawCount());
}

TEST_F(DefsRewardTest, FeesAreCheckedAndSpentOnlyWhenHeld) {
    Start();
    user->AddGold(10);
    EXPECT_TRUE(DefsReward::CheckFee(RewardType::Gold, 10));
    EXPECT_FALSE(DefsReward::CheckFee(RewardType::Gold, 0, 11));
    // A kind that is not charged passes whatever the amount.
    EXPECT_TRUE(DefsReward::CheckFee(RewardType::Cat, 1000));
    engine::LogCapture capture;
    // A fee of 11 against 10 gold is refused whole, with no part of it taken.
    EXPECT_FALSE(DefsReward::UseFee(RewardType::Gold, 11));
    EXPECT_EQ(user->GetGold(), 10);
    EXPECT_TRUE(DefsReward::UseFee(RewardType::Gold, 0, 4));
    EXPECT_EQ(user->GetGold(), 6);
    EXPECT_TRUE(DefsReward::UseFee(RewardType::None, 4));
}

TEST_F(DefsRewardTest, WithoutThePlayerDataNothingIsPaidAndTheLogSaysWhy) {
    // Start is not called, so there is no player data. Gold then fails, while a kind that pays
    // nothing still succeeds.
    engine::LogCapture capture;
    EXPECT_FALSE(DefsReward::GetReward(RewardType::Gold, 5));
    EXPECT_TRUE(capture.Contains("no UserDataManager"));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::Cat, 5));
}

}  // namespace
