/*
 * Sets the localization manager's fonts as address strings, loading none of them; the language map
 * is replaced as a whole, so entries it held before are dropped.
 */
#include "content/scenes/LanguageFonts.h"

#include "game/Localization/LocalizationManager.h"

namespace Content {

void SetLanguageFonts(LocalizationManager& manager) {
    manager.defaultFont = "Fonts/NotoSans-Regular";
    manager.defaultNumberFont = "Fonts/NotoSans-Bold";
    manager.fontAssetDic = {
        {"ja", "Fonts/NotoSansCJKjp-Regular"},    {"ko", "Fonts/NotoSansCJKkr-Regular"},
        {"zh-CN", "Fonts/NotoSansCJKsc-Regular"}, {"zh-TW", "Fonts/NotoSansCJKtc-Regular"},
        {"th", "Fonts/NotoSansThai-Regular"},
    };
}

}  // namespace Content
