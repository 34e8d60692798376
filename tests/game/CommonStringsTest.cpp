// The shipped string table "Common" as the game reads it, in each language.
#include <gtest/gtest.h>

#include "LocalizationTestEnv.h"
#include "engine/log/Log.h"
#include "game/Localization/LocalizationManager.h"
#include "game/System/TimeManager.h"

namespace {

// The base fixture runs first, then its strings give way to the content folder of the source tree.
// One TimeManager is made per test and serves all the languages that the test goes through.
class CommonStringsTest : public LocalizationTestEnv {
  protected:
    void SetUp() override {
        LocalizationTestEnv::SetUp();
        auto& service = engine::Localization::Instance();
        // The service is shut down before its root changes, and initialisation is waited for so
        // the managers made later find the new content ready.
        service.Shutdown();
        service.SetContentRoot(std::string(CATCARDS_SOURCE_DIR) + "/content");
        service.WaitForInitialization();
        time = Make<TimeManager>("TimeManager");
    }
    // Starts the game's localisation afresh in one language. The saves are deleted first so that
    // nothing stored in an earlier pass can influence the choice, and the device language is set
    // before Init.
    LocalizationManager* Start(const char* device) {
        engine::SaveStore::DeleteAll();
        Device(device);
        auto* m = Make<LocalizationManager>("LocalizationManager");
        m->Init();
        return m;
    }
    TimeManager* time = nullptr;
};

TEST_F(CommonStringsTest, RemainingTimesReadNaturallyInEveryLanguage) {
    struct Case {
        const char* language;
        const char* hourMinute;    // 3660 s
        const char* minuteSecond;  // 61 s
        const char* day;           // 86400 s, with the trailing space of a single unit
    } cases[] = {
        {"en", "1h 1m", "1m 1s", "1d "},
        {"ja", "1時間 1分", "1分 1秒", "1日 "},
        {"th", "1 ชม. 1 นาที", "1 นาที 1 วิ", "1 วัน "},
        {"zh-CN", "1小时 1分钟", "1分钟 1秒", "1天 "},
        {"zh-TW", "1小時 1分鐘", "1分鐘 1秒", "1天 "},
        {"ko", "1시간 1분", "1분 1초", "1일 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        auto* m = Start(c.language);
        ASSERT_EQ(m->CurrentCode(), c.language);
        // 3660 s is one hour and 60 s, so it reads as two units. 86400 s is exactly one day with
        // nothing left over, which leaves the separator at the end of the text.
        EXPECT_EQ(time->GetTimeString(3660), c.hourMinute);
        EXPECT_EQ(time->GetTimeString(61), c.minuteSecond);
        EXPECT_EQ(time->GetTimeString(86400), c.day);
        // This is 3650 days and one second; only the presence of a text is checked.
        EXPECT_FALSE(time->GetTimeString(315360001).empty());
    }
}

TEST_F(CommonStringsTest, EveryKeyTheGameNamesIsTranslated) {
    const char* keys[] = {"Local_Guide_Double_Name", "Local_Guide_Double_Desc", "Local_Guide_Steal_Name",
                          "Local_Guide_Steal_Desc",  "Local_Guide_Def_Name",    "Local_Guide_Def_Desc",
                          "Local_Unlimited",         "Local_Title_Start",       "Cat_Name_1001",
                          "Card_Desc_2002",          "Deco_Name_10010"};
    // The English texts are gathered before the log capture begins, so the count at the end covers
    // only the five other languages.
    auto* en = Start("en");
    std::vector<std::string> english;
    for (const char* key : keys) english.push_back(en->GetLocalText("Common", key));
    engine::LogCapture log;
    for (const char* language : {"ja", "th", "zh-CN", "zh-TW", "ko"}) {
        auto* m = Start(language);
        for (size_t i = 0; i < std::size(keys); ++i) {
            std::string text = m->GetLocalText("Common", keys[i]);
            EXPECT_FALSE(text.empty()) << language << " " << keys[i];
            // A text equal to the English one is taken as a fallback, so a key whose translation
            // is spelt the same as in English cannot be listed here.
            EXPECT_NE(text, english[i]) << language << " " << keys[i] << " reads as English";
        }
    }
    EXPECT_EQ(log.Count("Localization"), 0) << "no fallback or missing key was logged";
}

}  // namespace
