/*
 * Ties addresses to the functions that build the templates, after putting the fonts in place. The
 * builders are handed over as functions and not called in this registration code, so a screen is
 * identified here only by its address.
 */
#include "content/templates/UITemplates.h"

#include "content/templates/HudTemplates.h"
#include "engine/assets/Assets.h"
#include "engine/render/Fonts.h"
#include "game/Defs/DefsPath.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {
namespace {

// The font addresses LocalizationManager's table names, on the engine's faces.
void RegisterUIFonts() {
    // This address and the next must match kFontRegular and kFontNumbers in UIBuild.h, which
    // AddLabel passes to SetFont.
    UIText::RegisterFont("Fonts/NotoSans-Regular", engine::Fonts::ForLanguage("en"));
    UIText::RegisterFont("Fonts/NotoSans-Bold", engine::Fonts::Numbers());
    UIText::RegisterFont("Fonts/NotoSansCJKjp-Regular", engine::Fonts::ForLanguage("ja"));
    UIText::RegisterFont("Fonts/NotoSansCJKkr-Regular", engine::Fonts::ForLanguage("ko"));
    UIText::RegisterFont("Fonts/NotoSansCJKsc-Regular", engine::Fonts::ForLanguage("zh-CN"));
    UIText::RegisterFont("Fonts/NotoSansCJKtc-Regular", engine::Fonts::ForLanguage("zh-TW"));
    UIText::RegisterFont("Fonts/NotoSansThai-Regular", engine::Fonts::ForLanguage("th"));
}

}  // namespace

// Registration goes through this function so that the folder pattern stays in one place; only the
// screen's name varies.
std::string CommonScreenAddress(const char* name) {
    return DefsPath::Format(DefsPath::common_ui_Path, name);
}

void RegisterUITemplates() {
    using engine::Assets;
    // Fonts go first, so their addresses are known before a registered builder can create a label.
    RegisterUIFonts();
    Assets::RegisterTemplate(CommonScreenAddress("ToastMessageUI"), BuildToastMessageUI);
    RegisterHudTemplates();
    // This address is a full path of its own and does not go through CommonScreenAddress.
    Assets::RegisterTemplate(kTouchEffectAddress, BuildTouchEffect);
    Assets::RegisterTemplate(CommonScreenAddress("WorldUI"), BuildWorldUI);
    Assets::RegisterTemplate(CommonScreenAddress("RewardAnimationUI"), BuildRewardAnimationUI);
    // TEMPORARY screens, until the title screen exists.
    Assets::RegisterTemplate(CommonScreenAddress("TitleUI"), BuildTitleUI);
    Assets::RegisterTemplate(CommonScreenAddress("ExitGamePopupUI"), BuildExitGamePopupUI);
    // The comic the HUD opens while its tutorial is due, until the comic screen exists.
    Assets::RegisterTemplate(CommonScreenAddress("CartoonUI"), [] { return BuildEmptyBaseScreen("CartoonUI"); });
}

}  // namespace Content::UI
