#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/Defs/DefsPath.h"
#include "game/Defs/DefsValue.h"

namespace {

TEST(DefsValue, SaveKeysFillTheirSlotByNumberOrName) {
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveCat, 1001), "SaveCat_1001");
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveDecoApply, DecoType::Tomb), "SaveDecoApply_0");
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveTutorialCount, TutorialType::InvenDecoClose),
              "SaveTutorialCount_11");
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveGuideId, GuideType::Atk), "SaveGuideId_Atk");
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveGuideId, GuideType::NormalDouble), "SaveGuideId_NormalDouble");
    EXPECT_EQ(DefsPath::Format(DefsPath::csv_asset_path, "CatData"),
              "Assets/01BuiltInAssets/CSVDataAssets/CatData.asset");
}

TEST(DefsValue, TimeTextDropsTheFractionAndReadsBack) {
    auto time = engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9)->AddSeconds(0.999);
    std::string text = DefsValue::ToTimeString(time);
    EXPECT_EQ(text, "2024-03-05 07:08:09");
    EXPECT_EQ(DefsValue::ToDateTime(text), *engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(DefsValue::TryToDateTime("2024-03-05 07.08.09"),
              engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9));
}

TEST(DefsValue, EmptyOrUnreadableTimeTextGivesNow) {
    auto now = *engine::DateTime::FromParts(2030, 1, 2, 3, 4, 5);
    engine::SystemClock::SetFixed(now);
    EXPECT_EQ(DefsValue::ToDateTime(""), now);
    engine::LogCapture log;
    EXPECT_EQ(DefsValue::ToDateTime("yesterday"), now);
    EXPECT_TRUE(log.Contains("yesterday"));
    EXPECT_FALSE(DefsValue::TryToDateTime("2024-13-05 07:08:09"));
    EXPECT_FALSE(DefsValue::TryToDateTime("2024-03-05 07:08.09"));
    engine::SystemClock::Reset();
}

TEST(GameEnums, NamesAndNumbersReadBack) {
    using BasePlatform::Util::EnumName;
    using BasePlatform::Util::ParseEnum;
    EXPECT_EQ(ParseEnum<RewardType>("10"), RewardType::Cat);
    EXPECT_EQ(ParseEnum<BuffType>("Attempt_Max_Count_Up"), BuffType::Attempt_Max_Count_Up);
    EXPECT_FALSE(ParseEnum<RewardType>("3"));
    EXPECT_FALSE(ParseEnum<TutorialType>("max"));
    EXPECT_EQ(EnumName(UIType::CartoonUI), "CartoonUI");
    EXPECT_EQ(EnumName(static_cast<DecoType>(9)), "");
}

}  // namespace
