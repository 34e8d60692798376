/*
 * Checks how the application's version, user agent and language are worked out. Language detection
 * takes its variables through a reader function and its locale list through a callback, so the
 * tests feed both from local containers and leave the process environment alone. Identity,
 * language sources and override are global, so a test that changes them puts them back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/app/AppIdentity.h"
#include "engine/app/AppInfo.h"

using namespace engine;

namespace {

using Env = std::map<std::string, std::string>;

// The returned function keeps a reference to env: the map must outlive it, and later edits to the
// map show through. An absent name gives null, as getenv does, while an empty value stays an empty
// string, so both cases can be tested.
std::function<const char*(const char*)> Reader(const Env& env) {
    return [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

}  // namespace

TEST(AppInfo, VersionIsTheApplicationsOwn) {
    // A copy on purpose: SetAppIdentity below overwrites the identity GetAppIdentity refers to.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const engine::AppIdentity before = engine::GetAppIdentity();
    engine::SetAppIdentity(
        {.name = "Test", .id = "test", .version = "9.8.7", .about = {}, .userAgent = {}, .icon = {}});
    EXPECT_EQ(AppInfo::Version(), "9.8.7");
    // With userAgent left empty, the text is made from id and version: "test" and "9.8.7" give
    // "test/9.8.7".
    EXPECT_EQ(engine::UserAgent(), "test/9.8.7");
    engine::SetAppIdentity(before);
}

TEST(AppInfo, LanguageFromEnvironmentVariables) {
    struct Case {
        Env env;
        std::optional<std::string> expected;
    };
    // The region picks the Chinese script unless a script is named: TW, HK and MO give zh-TW,
    // while CN, SG and plain zh give zh-CN. Encoding and modifier suffixes are ignored. An empty
    // LANGUAGE counts as unset, and a C entry inside its colon-separated list is passed over, so
    // "C:ko" gives ko.
    const Case cases[] = {
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "ko_KR.eucKR"}}, "ko"},
        {{{"LANG", "th_TH"}}, "th"},
        {{{"LANG", "zh_TW.UTF-8"}}, "zh-TW"},
        {{{"LANG", "zh_HK.UTF-8"}}, "zh-TW"},
        {{{"LANG", "zh_MO"}}, "zh-TW"},
        {{{"LANG", "zh_CN.GB2312"}}, "zh-CN"},
        {{{"LANG", "zh_SG"}}, "zh-CN"},
        {{{"LANG", "zh"}}, "zh-CN"},
        {{{"LANG", "zh_Hant"}}, "zh-TW"},
        {{{"LANG", "zh-Hant-HK"}}, "zh-TW"},
        {{{"LANG", "zh-Hans"}}, "zh-CN"},
        {{{"LANG", "zh-Hans-TW"}}, "zh-CN"},  // the script decides over the region
        {{{"LANG", "de_DE@euro"}}, "de"},
        {{{"LANG", "C"}}, std::nullopt},
        {{{"LANG", "C.UTF-8"}}, std::nullopt},
        {{{"LANG", "POSIX"}}, std::nullopt},
        {{{"LANG", ""}}, std::nullopt},
        {{}, std::nullopt},
        // Order: LANGUAGE, LC_ALL, LC_MESSAGES, LANG; C entries are skipped.
        {{{"LANGUAGE", "th:en"}, {"LC_ALL", "ja_JP"}, {"LANG", "ko_KR"}}, "th"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "ja_JP"}, {"LANG", "ko_KR"}}, "ja"},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "zh_TW"}, {"LANG", "en_US"}}, "zh-TW"},
        {{{"LANGUAGE", "C:ko"}}, "ko"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown.append(k).append("=").append(v).append(" ");
        EXPECT_EQ(AppInfo::LanguageFromEnvironment(Reader(c.env)), c.expected) << shown;
    }
}

TEST(AppInfo, SystemLanguagePrefersOverrideThenEnvironmentThenLocalesThenEnglish) {
    Env env{{"LANG", "ko_KR.UTF-8"}};
    std::vector<std::string> locales{"zh_TW", "en_US"};
    // Both sources refer to the locals above, so the edits below take effect at the next
    // SystemLanguage call without setting them again.
    AppInfo::SetLanguageSourcesForTests([&] { return locales; }, Reader(env));
    EXPECT_EQ(AppInfo::SystemLanguage(), "ko");
    env.clear();
    EXPECT_EQ(AppInfo::SystemLanguage(), "zh-TW");
    // The environment is already empty and "C" names no language, so only the English default is
    // left.
    locales = {"C"};
    EXPECT_EQ(AppInfo::SystemLanguage(), "en");
    AppInfo::SetSystemLanguageOverride("zh_Hans");
    EXPECT_EQ(AppInfo::SystemLanguage(), "zh-CN");
    // An empty override means none, so the answer returns to the sources instead of staying zh-CN.
    AppInfo::SetSystemLanguageOverride("");
    EXPECT_EQ(AppInfo::SystemLanguage(), "en");
    // Must come before the end of the test, since the sources hold references to env and locales.
    AppInfo::SetLanguageSourcesForTests({}, {});
}
