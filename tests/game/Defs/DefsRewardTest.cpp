// Rewards and fees paid through the player data, and localised texts put on labels.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/DefsReward.h"
#include "game/Localization/LocalizationManager.h"
#include "game/User/UserTestEnv.h"

namespace {

class DefsRewardTest : public UserTestEnv {};

TEST_F(DefsRewardTest, GoldFishAndEnergyArePaidAndOtherKindsPayNothing) {
    Start();
    const int energy = user->GetDrawCount();
    EXPECT_TRUE(DefsReward::GetReward(RewardType::Gold, 0, 7));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::Fish, 3));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::DrawCount, 2));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::DrawCount, user->GetMaxDrawCount())) << "no cap";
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
    EXPECT_TRUE(DefsReward::CheckFee(RewardType::Cat, 1000));
    engine::LogCapture capture;
    EXPECT_FALSE(DefsReward::UseFee(RewardType::Gold, 11));
    EXPECT_EQ(user->GetGold(), 10);
    EXPECT_TRUE(DefsReward::UseFee(RewardType::Gold, 0, 4));
    EXPECT_EQ(user->GetGold(), 6);
    EXPECT_TRUE(DefsReward::UseFee(RewardType::None, 4));
}

TEST_F(DefsRewardTest, WithoutThePlayerDataNothingIsPaidAndTheLogSaysWhy) {
    engine::LogCapture capture;
    EXPECT_FALSE(DefsReward::GetReward(RewardType::Gold, 5));
    EXPECT_TRUE(capture.Contains("no UserDataManager"));
    EXPECT_TRUE(DefsReward::GetReward(RewardType::Cat, 5));
}

struct SetterLabel {
    std::vector<std::string> sets;
    void SetText(std::string text) { sets.push_back(std::move(text)); }
};
struct FieldLabel {
    std::string text = "old";
};

TEST_F(DefsRewardTest, LocalTextsEmptyTheLabelFirstAndLeaveANullLabelAlone) {
    Make<LocalizationManager>("LocalizationManager");
    SetterLabel label;
    DefsText::UpdateLocalText(&label, DefsText::localCommon, "Cat_Name_1001");
    ASSERT_EQ(label.sets.size(), 2u);
    EXPECT_EQ(label.sets[0], "");
    EXPECT_FALSE(label.sets[1].empty());
    EXPECT_EQ(label.sets[1], DefsText::LocalText(DefsText::localCommon, "Cat_Name_1001"));
    DefsText::UpdateLocalText(&label, DefsText::localCommon, "Cat_Name_1001", "x3");
    EXPECT_EQ(label.sets.back(), DefsText::LocalText(DefsText::localCommon, "Cat_Name_1001") + " x3");
    FieldLabel field;
    DefsText::UpdateLocalTextFormat(&field, DefsText::localCommon, "{0} more in {1}", {"2", "5s"});
    EXPECT_EQ(field.text, DefsText::LocalTextFormat(DefsText::localCommon, "{0} more in {1}", {"2", "5s"}));
    DefsText::UpdateLocalText(static_cast<SetterLabel*>(nullptr), DefsText::localCommon, "Cat_Name_1001");
}

}  // namespace
