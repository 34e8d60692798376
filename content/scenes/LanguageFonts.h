#pragma once
// The fonts of each language, as an editor would set them on LocalizationManager.
class LocalizationManager;

namespace Content {

// Noto Sans for English (and any language without an entry), the CJK faces for
// Japanese, Korean and both Chinese scripts, Noto Sans Thai, and a bold Latin
// face for number labels. Fonts are named by asset address.
void SetLanguageFonts(LocalizationManager& manager);

}  // namespace Content
