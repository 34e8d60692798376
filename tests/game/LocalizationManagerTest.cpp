/*
 * Checks how the localisation manager picks a language, announces it and serves texts and fonts.
 * The usual path is to write the string tables, set the device language and perhaps a saved code,
 * make a manager and then call Init, which settles the language and posts one LocalChange over the
 * bus. The localisation service and the save store are shared by the whole process, so the tests
 * that loop over cases reset them and destroy the manager before the next case.
 */
#include <gtest/gtest.h>

#include "LocalizationTestEnv.h"
#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Message/SystemMessage.h"
#include "game/System/TimeManager.h"

namespace {

// The order matters: Strings writes these as column headings, so the texts in a row must come as
// en, ja, th, zh-CN, zh-TW, ko.
const std::vector<std::string> kSix = {"en", "ja", "th", "zh-CN", "zh-TW", "ko"};

// Records every LocalChange with whether the manager was initialised at that moment.
class ChangeListener : public engine::Behaviour {
  public:
    // Grows in step with initialized: entry i of both lists comes from the same message, so they
    // are cleared together.
    std::vector<std::string> codes;
    std::vector<bool> initialized;
    void OnLocalChange(const IMessage& m) {
        // The cast is unchecked. It holds because this method is subscribed to the LocalChange
        // code alone.
        codes.push_back(static_cast<const LocalChange&>(m).code);
        initialized.push_back(LocalizationManager::Instance()->IsInitialized());
    }
};

// Lifts _GetCode to public so the mapping can be tested directly, without a manager object or a
// string table.
class CodeMapping : public LocalizationManager {
  public:
    using LocalizationManager::_GetCode;
};

class LocalizationManagerTest : public LocalizationTestEnv {
  protected:
    void SetUp() override {
        LocalizationTestEnv::SetUp();
        listener = Make<ChangeListener>("Listener");
        // Subscribed before a manager exists, so the change posted by Init is recorded too.
        bus->AddMessageEvent(eMESSAGE_CODE::LocalChange, listener, &ChangeListener::OnLocalChange);
    }
    // Leaves Init to the test, which can first set the strings, the device and the save. The font
    // table has no entry for en, zh-CN or zh-TW, so en gets the default "Latin".
    LocalizationManager* Manager() {
        auto* m = Make<LocalizationManager>("LocalizationManager");
        m->defaultFont = "Latin";
        m->fontAssetDic = {{"ja", "JP"}, {"th", "Thai"}, {"ko", "KR"}};
        return m;
    }
    // The fallback text tells a key that was never written from one that holds an empty string.
    static std::string Saved() { return engine::SaveStore::GetString("SaveLocalCode", "(nothing)"); }
    static std::string Selected() {
        auto* l = engine::Localization::Instance().selectedLocale();
        return l ? l->code : "(none)";
    }

    ChangeListener* listener = nullptr;
};

// The match is exact and case-sensitive: "zh" without a region and "EN" both fall through to "ko",
// as does an unsupported language such as "fr".
TEST_F(LocalizationManagerTest, SystemLanguagesMapToTheGamesCodes) {
    struct Case {
        const char* system;
        const char* code;
    } cases[] = {
        {"en", "en"}, {"ja", "ja"}, {"th", "th"}, {"zh-CN", "zh-CN"}, {"zh-TW", "zh-TW"},
        {"ko", "ko"}, {"fr", "ko"}, {"tr", "ko"}, {"uk", "ko"},       {"vi", "ko"},
        {"zh", "ko"}, {"", "ko"},   {"EN", "ko"},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeMapping::_GetCode(c.system), c.code) << c.system;
}

// A saved code is tried first, then the mapped device language. If the wanted code has no locale,
// the default en is taken, and if that is missing too, the service keeps its own selection. Only a
// code that has a locale is saved: with locales en and ko and a saved "th", the game runs in en
// while "th" stays in the save.
TEST_F(LocalizationManagerTest, TheLanguageChoiceAtStartUp) {
    struct Case {
        const char* name;
        std::vector<std::string> locales;
        const char* device;
        const char* saved;  // nullptr: nothing saved before
        const char* current;
        const char* selected;
        const char* savedAfter;
        const char* font;
    } cases[] = {
        {"French device takes ko", kSix, "fr", nullptr, "ko", "ko", "ko", "KR"},
        {"saved ja beats an English device", kSix, "en", "ja", "ja", "ja", "ja", "JP"},
        {"Thai device", kSix, "th", nullptr, "th", "th", "th", "Thai"},
        {"zh-TW device without zh-TW: en, nothing saved",
         {"en", "ja", "ko"},
         "zh-TW",
         nullptr,
         "en",
         "en",
         "(nothing)",
         "Latin"},
        {"a saved code without a locale stays saved", {"en", "ko"}, "en", "th", "en", "en", "th", "Latin"},
        {"an empty saved code counts as nothing saved", kSix, "ja", "", "ja", "ja", "ja", "JP"},
        {"neither code nor default: the selection stays",
         {"ja", "ko"},
         "th",
         nullptr,
         "ja",
         "ja",
         "(nothing)",
         "JP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SaveStore::DeleteAll();
        if (c.saved) engine::SaveStore::SetString("SaveLocalCode", c.saved);
        // Writes the table anew and restarts the service, so the selection made in the previous
        // case does not carry over.
        Strings(c.locales);
        Device(c.device);
        auto* m = Manager();
        m->Init();
        EXPECT_TRUE(m->IsInitialized());
        EXPECT_EQ(m->CurrentCode(), c.current);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Saved(), c.savedAfter);
        EXPECT_EQ(m->GetCurrentFontAsset(), c.font);
        // Destroyed at once, so its handler is gone from the service before the next case changes
        // the selection.
        engine::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LocalizationManagerTest, AMissingLocaleIsLogged) {
    Strings({"en", "ja"});
    Device("ko");
    // Must be in place before Init, which writes the message.
    engine::LogCapture log;
    Manager()->Init();
    EXPECT_TRUE(log.Contains("No locale for \"ko\"; using the default \"en\""));
}

// With "en" the service reports no move, so the change has to come from Init itself. With "fr" the
// selection moves from en to ko, and still one message is seen, not one for the move and another
// for the end of Init.
TEST_F(LocalizationManagerTest, InitPostsOneChangeAtItsEndWhetherOrNotTheLocaleMoved) {
    struct Case {
        const char* device;
        const char* code;
    } cases[] = {
        {"en", "en"},  // the service already had "en": its selection does not move
        {"fr", "ko"},  // it moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        engine::SaveStore::DeleteAll();
        listener->codes.clear();
        listener->initialized.clear();
        Strings(kSix);
        Device(c.device);
        auto* m = Manager();
        m->Init();
        m->Init();  // once only
        EXPECT_EQ(listener->codes, (std::vector<std::string>{c.code}));
        EXPECT_EQ(listener->initialized, (std::vector<bool>{true})) << "labels listen only once initialised";
        engine::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LocalizationManagerTest, LaterSelectionChangesAreAnnouncedUntilTheManagerIsDestroyed) {
    Strings(kSix);
    Device("en");
    auto* m = Manager();
    m->Init();
    // Drops the message posted by Init, so the list holds later changes only.
    listener->codes.clear();
    m->ChangeLanguage("ja");
    // Choosing the current language again moves nothing and posts nothing, so two calls leave one
    // entry.
    m->ChangeLanguage("ja");
    EXPECT_EQ(listener->codes, (std::vector<std::string>{"ja"}));
    EXPECT_EQ(m->GetCurrentFontAsset(), "JP");
    engine::DestroyImmediate(m->gameObject());
    // Goes straight to the service, since m is no longer valid. A handler left behind would add
    // "th" to the list.
    engine::Localization::Instance().SetSelectedLocale("th");
    EXPECT_EQ(listener->codes.size(), 1u) << "the destroyed manager's handler was removed";
}

TEST_F(LocalizationManagerTest, IsKoreanBeforeAndAfterInit) {
    Strings(kSix);
    Device("fr");
    auto* m = Manager();
    // Before Init the answer follows defaultCode and not the device, though "fr" would map to ko.
    EXPECT_FALSE(m->IsKorean()) << "before Init: defaultCode en";
    m->defaultCode = "ko";
    EXPECT_TRUE(m->IsKorean()) << "before Init: defaultCode ko";
    // Put back to en, so that the Korean answer after Init can come only from the device mapping.
    m->defaultCode = "en";
    m->Init();
    EXPECT_TRUE(m->IsKorean());
    EXPECT_FALSE(m->IsThai());
    m->ChangeLanguage("th");
    EXPECT_FALSE(m->IsKorean());
    EXPECT_TRUE(m->IsThai());
}

TEST_F(LocalizationManagerTest, TextsFollowTheLanguageWithEnglishFallback) {
    // Columns follow kSix after the key. Only_En leaves the last five blank, which makes the
    // Japanese lookup fall back to English.
    Strings(kSix, {"Hello\tHello\tこんにちは\tสวัสดี\t你好\t你好\t안녕하세요", "Only_En\tEnglish\t\t\t\t\t",
                   "Local_Min\t{0}m\t{0}分\t{0} นาที\t{0}分钟\t{0}分鐘\t{0}분",
                   "Local_Sec\t{0}s\t{0}秒\t{0} วินาที\t{0}秒\t{0}秒\t{0}초"});
    Device("ja");
    auto* time = Make<TimeManager>("TimeManager");
    auto* m = Manager();
    EXPECT_EQ(m->GetLocalText("Common", "Hello"), "Hello") << "the service's own selection before Init";
    m->Init();
    EXPECT_EQ(m->GetLocalText("Common", "Hello"), "こんにちは");
    EXPECT_EQ(m->GetLocalText("Common", "Only_En"), "English");
    EXPECT_EQ(m->GetLocalText("Common", "Missing"), "");
    EXPECT_EQ(m->GetLocalTextFormat("Common", "Local_Min", {3}), "3分");
    // 61 seconds are 1 minute and 1 second, built from Local_Min and Local_Sec with a space
    // between. The same call gives Korean after the switch, so the texts are looked up on each
    // call.
    EXPECT_EQ(time->GetTimeString(61), "1分 1秒");
    m->ChangeLanguage("ko");
    EXPECT_EQ(time->GetTimeString(61), "1분 1초");
}

TEST_F(LocalizationManagerTest, NoStringDatabaseGivesEmptyTexts) {
    Device("en");
    engine::Localization::Instance().Shutdown();  // never initialised
    auto* m = Manager();
    // Without tables both lookups return an empty text, so callers need no check of their own.
    EXPECT_EQ(m->GetLocalText("Common", "Hello"), "");
    EXPECT_EQ(m->GetLocalTextFormat("Common", "Local_Min", {1}), "");
}

}  // namespace
