#pragma once
// Facts about the running app: its version and the system language.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::AppInfo {

// The application's version text (from its AppIdentity, e.g. "0.1.0").
std::string Version();

// The user's language as a short code: "en", "ja", "ko", "th", "zh-CN", "zh-TW", ...
// Order: the override, the variables LANGUAGE, LC_ALL, LC_MESSAGES, LANG, then the
// platform's preferred locales; "en" when none gives a language.
std::string SystemLanguage();
// Makes SystemLanguage() return this code (normalised); an empty code removes the override.
void SetSystemLanguageOverride(std::string_view code);

// One locale name ("zh_TW.UTF-8", "zh-Hant-HK", "en_US", "ja") to our code: the lower-case
// language, except Chinese, which is "zh-TW" (Hant, TW, HK, MO) or "zh-CN" (anything else).
// nullopt for "C", "POSIX", empty or malformed names.
std::optional<std::string> NormalizeLanguage(std::string_view locale);
// The first usable entry of a preferred-locale list, or nullopt.
std::optional<std::string> LanguageFromLocales(const std::vector<std::string>& locales);
// The language from the environment variables, read through getenv (which may return null).
// A variable may hold a ':'-separated list (LANGUAGE); its first usable entry counts.
std::optional<std::string> LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// Test hook: replaces the preferred-locale source and getenv used by SystemLanguage().
// Pass empty functions to go back to the desktop's and the process's.
void SetLanguageSourcesForTests(std::function<std::vector<std::string>()> preferredLocales,
                                std::function<const char*(const char*)> getenv);

}  // namespace engine::AppInfo
