#pragma once
// Chooses the game's language once per start-up and serves its texts.
//
// Init picks a code: the saved "SaveLocalCode", else the system language
// through _GetCode ("en", "ja", "th", "zh-CN", "zh-TW"; everything else "ko").
// ChangeLanguage selects that code's locale of the localisation service (the
// default code's when it has none), sets the language's font first, and the
// change is announced on the bus as LocalChange. Init always ends with one
// LocalChange, posted after it is initialised, so labels made before it (whose
// reactors ignore changes until then) take the font even when the service's
// selection did not move. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Localization.h"
#include "game/Defs/DefsCustomDics.h"
#include "game/Localization/FontAsset.h"
#include "game/Localization/ILocalText.h"
#include "game/System/Singleton.h"

class LocalizationManager : public BasePlatform::Pattern::SingletonMB<LocalizationManager> {
  public:
    LocalizationManager();

    // Editor data.
    std::string defaultCode;                                       // fallback code; "en"
    FontAsset defaultNumberFont;                                   // number labels; never switched
    FontAsset defaultFont;                                         // languages without an entry below
    DefsCustomDics::LanguageCodeFontAssetDictionary fontAssetDic;  // code -> font
    void Fields(engine::FieldVisitor& v) override;

    // Once, after the localisation service has initialised; later calls do nothing.
    void Init();
    bool IsInitialized() const { return _isInitialized; }
    // The code in force ("" before Init).
    const std::string& CurrentCode() const { return _currentCode; }
    // Selects code's locale and saves code; without one, the default code's locale and
    // nothing saved (logged). Nothing when code is already in force.
    void ChangeLanguage(const std::string& code);

    // The entry of table groupName for the selected locale (falling back to English); "" without
    // a string database.
    std::string GetLocalText(std::string_view groupName, std::string_view localKey) const;
    // The same entry with "{0}", "{1}" filled from args.
    std::string GetLocalTextFormat(std::string_view groupName, std::string_view localKey,
                                   const std::vector<engine::TextArg>& args) const;

    // The first available locale of this code, or null.
    const engine::Locale* GetLocale(std::string_view code) const;
    // The locale of CurrentCode(), or null.
    const engine::Locale* GetCurrentLocale() const;
    // fontAssetDic[code] when present, else defaultFont.
    FontAsset GetFontAsset(const std::string& code) const;
    // The current language's font, or defaultFont before one is chosen.
    FontAsset GetCurrentFontAsset() const;
    FontAsset GetCurrentNumberFontAsset() const { return defaultNumberFont; }
    // The label font is the number font (an unset number font matches nothing).
    bool IsNumberFont(const FontAsset& font) const;
    // Gives the label the current font unless it uses the number font or has it already.
    void ChangeCurrentFontAsset(ILocalText& changeText) const;

    bool IsThai() const { return _currentCode == "th"; }
    // Before Init (or with no code in force): whether defaultCode is "ko".
    bool IsKorean() const;

  protected:
    // System language (an engine::AppInfo code) to the game's language code.
    static std::string _GetCode(std::string_view systemLanguage);
    // Base unregistration, then the service's selection handler is removed.
    void OnDestroy() override;

  private:
    void _SelectedLocaleChanged(const engine::Locale& locale);
    void _UpdateCurrentFontAsset(const std::string& code);
    void _Announce(const std::string& code);
    // The locale to fall back on when neither the code nor defaultCode has one.
    const engine::Locale* _LastResortLocale() const;

    bool _isInitialized = false;
    bool _initializing = false;
    std::string _currentCode;
    FontAsset _currentFont;
    engine::Localization::Subscription _selectedLocaleChanged;
};
