#include "game/Localization/LocalizationManager.h"

#include "engine/app/AppInfo.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/Defs/DefsValue.h"
#include "game/Message/MessageSender.h"
#include "game/System/LaunchOptions.h"

namespace {
engine::Localization& Service() {
    return engine::Localization::Instance();
}
}  // namespace

LocalizationManager::LocalizationManager() : defaultCode("en") {}

void LocalizationManager::Fields(engine::FieldVisitor& v) {
    v.Field("defaultCode", defaultCode);
    v.Field("defaultNumberFont", defaultNumberFont);
    v.Field("defaultFont", defaultFont);
    v.Field("fontAssetDic", fontAssetDic);
}

std::string LocalizationManager::_GetCode(std::string_view systemLanguage) {
    // The engine resolves Chinese to "zh-CN" or "zh-TW" by script and region, so a bare
    // "zh" (Chinese without a script) only comes from elsewhere and goes to "ko" like the rest.
    for (std::string_view code : {"en", "ja", "th", "zh-CN", "zh-TW"}) {
        if (systemLanguage == code) return std::string(code);
    }
    return "ko";
}

void LocalizationManager::Init() {
    if (_isInitialized) return;
    _currentCode.clear();  // the first choice always applies
    std::string code = engine::SaveStore::GetString(std::string(DefsValue::saveLocalCode));
    // A language asked for on the command line is the player's choice: it beats
    // the saved one and is saved like a choice made in the game.
    if (!LaunchOptions::language.empty()) {
        code = _GetCode(engine::AppInfo::NormalizeLanguage(LaunchOptions::language).value_or(""));
        LaunchOptions::language.clear();
    }
    // An empty saved code would match the cleared code and choose nothing at all.
    if (code.empty()) code = _GetCode(engine::AppInfo::SystemLanguage());
    _selectedLocaleChanged = Service().SubscribeSelectedLocaleChanged(
        engine::BindWeak(this, &LocalizationManager::_SelectedLocaleChanged));
    _initializing = true;
    ChangeLanguage(code);
    _initializing = false;
    _isInitialized = true;
    _Announce(_currentCode);
}

void LocalizationManager::ChangeLanguage(const std::string& code) {
    if (code == _currentCode) return;
    const engine::Locale* locale = GetLocale(code);
    if (locale) {
        _currentCode = code;
        engine::SaveStore::SetString(std::string(DefsValue::saveLocalCode), code);
    } else {
        _currentCode = defaultCode;
        locale = GetLocale(defaultCode);
        if (locale) {
            engine::Log::Errorf("No locale for \"{}\"; using the default \"{}\" (nothing saved)", code,
                                defaultCode);
        } else {
            locale = _LastResortLocale();
            engine::Log::Errorf("No locale for \"{}\" nor for the default \"{}\"; keeping \"{}\"", code,
                                defaultCode, locale ? locale->code : std::string("none"));
            if (locale) _currentCode = locale->code;
        }
    }
    // The font is in force before the selection is announced.
    _UpdateCurrentFontAsset(locale ? locale->code : _currentCode);
    if (locale) Service().SetSelectedLocale(locale->code);
}

const engine::Locale* LocalizationManager::_LastResortLocale() const {
    if (const engine::Locale* selected = Service().selectedLocale()) return selected;
    const auto& all = Service().availableLocales();
    return all.empty() ? nullptr : &all.front();
}

void LocalizationManager::_SelectedLocaleChanged(const engine::Locale& locale) {
    // Init announces once at its end, when the reactors will listen.
    if (_initializing) return;
    _Announce(locale.code);
}

void LocalizationManager::_Announce(const std::string& code) {
    if (auto* sender = MessageSender::Instance()) sender->LocalChange(code);
}

void LocalizationManager::_UpdateCurrentFontAsset(const std::string& code) {
    _currentFont = GetFontAsset(code);
}

std::string LocalizationManager::GetLocalText(std::string_view groupName, std::string_view localKey) const {
    return Service().GetLocalizedString(groupName, localKey);
}

std::string LocalizationManager::GetLocalTextFormat(std::string_view groupName, std::string_view localKey,
                                                    const std::vector<engine::TextArg>& args) const {
    return Service().GetLocalizedString(groupName, localKey, args);
}

const engine::Locale* LocalizationManager::GetLocale(std::string_view code) const {
    return Service().GetLocale(code);
}

const engine::Locale* LocalizationManager::GetCurrentLocale() const {
    return Service().GetLocale(_currentCode);
}

FontAsset LocalizationManager::GetFontAsset(const std::string& code) const {
    auto it = fontAssetDic.find(code);
    return it != fontAssetDic.end() ? it->second : defaultFont;
}

FontAsset LocalizationManager::GetCurrentFontAsset() const {
    return _currentFont.empty() ? defaultFont : _currentFont;
}

void LocalizationManager::ChangeCurrentFontAsset(ILocalText& changeText) const {
    FontAsset font = changeText.GetFont();
    FontAsset current = GetCurrentFontAsset();
    if (IsNumberFont(font) || font == current) return;
    changeText.SetFont(current);
}

bool LocalizationManager::IsNumberFont(const FontAsset& font) const {
    return !defaultNumberFont.empty() && font == defaultNumberFont;
}

bool LocalizationManager::IsKorean() const {
    if (!_isInitialized || _currentCode.empty()) return defaultCode == "ko";
    return _currentCode == "ko";
}

void LocalizationManager::OnDestroy() {
    SingletonMB<LocalizationManager>::OnDestroy();
    _selectedLocaleChanged.Reset();
}
