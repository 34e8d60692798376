/*
 * Reports the app's version and works out the user's language as a short code. Locale names from
 * the environment, the platform's list and the override go through NormalizeLanguage, so the same
 * code comes out whichever source answered. The override and the replaceable sources live in one
 * shared state behind a mutex.
 */
#include "engine/app/AppInfo.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/app/AppIdentity.h"
#include "engine/app/PlatformLocale.h"

namespace engine::AppInfo {
namespace {

// The mutex guards the three other members. An empty override or an empty function means that
// nothing is set and the default applies.
struct LanguageState {
    std::mutex mutex;
    std::string override;
    std::function<std::vector<std::string>()> preferredLocales;
    std::function<const char*(const char*)> getenv;
};

LanguageState& State() {
    static LanguageState state;
    return state;
}

bool AllAlpha(std::string_view s) {
    for (char c : s) {
        // The cast matters: isalpha is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Splits "a:b:c" (or one name) and returns the first usable language.
std::optional<std::string> FirstOfList(std::string_view list) {
    while (!list.empty()) {
        size_t colon = list.find(':');
        // Without a colon, substr takes the whole rest. "C:de_DE:en" skips "C", which is no
        // language, and returns "de".
        if (auto code = NormalizeLanguage(list.substr(0, colon))) return code;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string Version() {
    return GetAppIdentity().version;
}

std::optional<std::string> NormalizeLanguage(std::string_view locale) {
    // "ll_CC.codeset@modifier": the codeset and modifier say nothing about the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string_view> parts;
    // Pushes before testing for the end, so parts[0] exists even for an empty name. "zh-Hant-HK"
    // gives "zh", "Hant", "HK".
    while (true) {
        size_t sep = locale.find_first_of("-_");
        parts.push_back(locale.substr(0, sep));
        if (sep == std::string_view::npos) break;
        locale.remove_prefix(sep + 1);
    }
    std::string_view lang = parts[0];
    if (lang.size() < 2 || lang.size() > 3 || !AllAlpha(lang)) return std::nullopt;  // "C", "POSIX", ""
    std::string code = Lower(lang);
    if (code != "zh") return code;

    std::string script, region;
    // Length tells the subtags apart: four letters are a script, two a region, and the first of
    // each kind wins.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4 && AllAlpha(parts[i]) && script.empty())
            script = Lower(parts[i]);
        else if (parts[i].size() == 2 && AllAlpha(parts[i]) && region.empty())
            region = Upper(parts[i]);
    }
    // The script is tested before the region, so "zh-Hans-HK" gives "zh-CN" although HK alone
    // would give "zh-TW".
    if (script == "hant") return std::string("zh-TW");
    if (script == "hans") return std::string("zh-CN");
    if (region == "TW" || region == "HK" || region == "MO") return std::string("zh-TW");
    return std::string("zh-CN");
}

std::optional<std::string> LanguageFromLocales(const std::vector<std::string>& locales) {
    for (const std::string& l : locales) {
        if (auto code = NormalizeLanguage(l)) return code;
    }
    return std::nullopt;
}

std::optional<std::string> LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (!value || !*value) continue;
        // A variable that is set but names no language does not end the search: with LC_ALL=C and
        // LANG=ja_JP.UTF-8 the result is "ja".
        if (auto code = FirstOfList(value)) return code;
    }
    return std::nullopt;
}

std::string SystemLanguage() {
    std::function<std::vector<std::string>()> preferred;
    std::function<const char*(const char*)> env;
    {
        // The sources are copied under the lock and called after it is released, so a source that
        // itself calls into this state cannot deadlock.
        LanguageState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.override.empty()) return s.override;
        preferred = s.preferredLocales;
        env = s.getenv;
    }
    if (!preferred) preferred = platform::PreferredLocales;
    if (!env) env = [](const char* name) { return std::getenv(name); };
    // The environment first, as desktop programs read it; the platform's list
    // of preferred languages where it says nothing (phones set no variables).
    if (auto code = LanguageFromEnvironment(env)) return *code;
    if (auto code = LanguageFromLocales(preferred())) return *code;
    return "en";
}

void SetSystemLanguageOverride(std::string_view code) {
    LanguageState& s = State();
    std::lock_guard lock(s.mutex);
    // A code that does not normalise is kept as given, so SystemLanguage() may return text that is
    // no language code.
    s.override = code.empty() ? std::string() : NormalizeLanguage(code).value_or(std::string(code));
}

void SetLanguageSourcesForTests(std::function<std::vector<std::string>()> preferredLocales,
                                std::function<const char*(const char*)> getenv) {
    LanguageState& s = State();
    std::lock_guard lock(s.mutex);
    s.preferredLocales = std::move(preferredLocales);
    s.getenv = std::move(getenv);
}

}  // namespace engine::AppInfo
