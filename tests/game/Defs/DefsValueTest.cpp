/*
 * Checks how game values become text and come back: save keys and paths with a slot, UTC times,
 * and enums by name or number. Time texts are cut to whole seconds, and a text that cannot be read
 * gives the current time. The clock and the time zone belong to the whole process, so the tests
 * that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "game/Defs/DefsPath.h"
#include "game/Defs/DefsValue.h"

namespace {

TEST(DefsValue, SaveKeysFillTheirSlotByNumberOrName) {
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveCat, 1001), "SaveCat_1001");
    // Deco and tutorial kinds fill the slot with their number, guide kinds with their name.
    // Renumbering the first two or renaming the third would change the keys under which saves are
    // stored.
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveDecoApply, DecoType::Tomb), "SaveDecoApply_0");
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveTutorialCount, TutorialType::InvenDecoClose),
              "SaveTutorialCount_11");
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveGuideId, GuideType::Atk), "SaveGuideId_Atk");
    EXPECT_EQ(DefsValue::KeyOf(DefsValue::saveGuideId, GuideType::NormalDouble), "SaveGuideId_NormalDouble");
    EXPECT_EQ(DefsPath::Format(DefsPath::csv_asset_path, "CatData"),
              "Assets/01BuiltInAssets/CSVDataAssets/CatData.asset");
}

TEST(DefsValue, TimeTextDropsTheFractionAndReadsBack) {
    // Rounding 9.999 s would give 10, so the 09 below shows that the fraction is cut.
    auto time = engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9)->AddSeconds(0.999);
    std::string text = DefsValue::ToTimeString(time);
    EXPECT_EQ(text, "2024-03-05 07:08:09");
    EXPECT_EQ(DefsValue::ToDateTime(text), *engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9));
    // Dots are accepted in place of both colons, but the mixed form checked in the next test is
    // refused.
    EXPECT_EQ(DefsValue::TryToDateTime("2024-03-05 07.08.09"),
              engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9));
}

TEST(DefsValue, EmptyOrUnreadableTimeTextGivesNow) {
    auto now = *engine::DateTime::FromParts(2030, 1, 2, 3, 4, 5);
    // A fixed clock makes "now" an exact value that can be compared.
    engine::SystemClock::SetFixed(now);
    EXPECT_EQ(DefsValue::ToDateTime(""), now);
    engine::LogCapture log;
    // Unlike a failure that is passed over, the unreadable text also appears in the log.
    EXPECT_EQ(DefsValue::ToDateTime("yesterday"), now);
    EXPECT_TRUE(log.Contains("yesterday"));
    // The shape is right but month 13 does not exist, so the parts are checked as a date too.
    EXPECT_FALSE(DefsValue::TryToDateTime("2024-13-05 07:08:09"));
    EXPECT_FALSE(DefsValue::TryToDateTime("2024-03-05 07:08.09"));
    engine::SystemClock::Reset();
}

TEST(GameEnums, NamesAndNumbersReadBack) {
    using BasePlatform::Util::EnumName;
    using BasePlatform::Util::ParseEnum;
    // A number in text form is accepted only if the enum declares it: 10 is a reward kind, 3 is
    // not.
    EXPECT_EQ(ParseEnum<RewardType>("10"), RewardType::Cat);
    EXPECT_EQ(ParseEnum<BuffType>("Attempt_Max_Count_Up"), BuffType::Attempt_Max_Count_Up);
    EXPECT_FALSE(ParseEnum<RewardType>("3"));
    EXPECT_FALSE(ParseEnum<TutorialType>("max"));
    EXPECT_EQ(EnumName(UIType::CartoonUI), "CartoonUI");
    // A value outside the enum has no name and gives an empty text.
    EXPECT_EQ(EnumName(static_cast<DecoType>(9)), "");
}

}  // namespace

namespace {

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        // The C library reads TZ again only when told to, so tzset follows each change, here and
        // in the destructor.
        tzset();
    }
    ~ScopedTimeZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty when TZ was not set at all, so the destructor removes the variable and does not leave
    // it set to an empty text.
    std::optional<std::string> _old;
};

}  // namespace

TEST(DefsValue, TimeTextsIgnoreTheLocalTimeZone) {
    // Stored times are UTC; a device in another zone must write and read the same text.
    for (const char* zone : {"Asia/Seoul", "America/Los_Angeles", "Pacific/Chatham", "UTC"}) {
        ScopedTimeZone tz(zone);
        // Half an hour before the year ends, a local offset would change the date as well: nine
        // hours ahead, Seoul already reads 2027-01-01 08:30.
        auto t = *engine::DateTime::FromParts(2026, 12, 31, 23, 30, 5);
        EXPECT_EQ(DefsValue::ToTimeString(t), "2026-12-31 23:30:05") << zone;
        EXPECT_EQ(DefsValue::ToDateTime("2026-12-31 23:30:05"), t) << zone;
        auto fixed = *engine::DateTime::FromParts(2027, 3, 28, 1, 0, 0);  // a DST change in Europe
        engine::SystemClock::SetFixed(fixed);
        EXPECT_EQ(DefsValue::ToTimeString(engine::SystemClock::UtcNow()), "2027-03-28 01:00:00") << zone;
        engine::SystemClock::Reset();
    }
}
