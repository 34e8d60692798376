#pragma once
// The game's fonts by language, from Debian's Noto packages (fonts-noto-core,
// fonts-noto-cjk), so the localisation code can pick one by language code:
//   "en"    Noto Sans                      (falls back to Noto Sans Symbols 2, Noto Sans Thai,
//                                           then Noto Sans CJK JP)
//   "ja"    Noto Sans CJK JP (face 0 of NotoSansCJK-Regular.ttc; falls back to Noto Sans Thai)
//   "ko"    Noto Sans CJK KR (face 1; the same)
//   "zh-CN" Noto Sans CJK SC (face 2; the same)
//   "zh-TW" Noto Sans CJK TC (face 3; the same)
//   "th"    Noto Sans Thai, shaped as "Thai" (falls back to Noto Sans for Latin and digits,
//           Noto Sans Symbols 2, then Noto Sans CJK JP)
// and Numbers(): Noto Sans Bold for number labels, falling back as "en" does. So
// every font draws every character of the six languages. Any other code gives the
// "en" font. Each code gives the same Font object for the whole run; a face file
// is opened once, when a character first needs it. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Font.h"

namespace engine {

class Fonts {
  public:
    static std::shared_ptr<Font> ForLanguage(std::string_view code);
    // The bold Latin face for numbers.
    static std::shared_ptr<Font> Numbers();
    // The "en" font: what a Text without a font of its own uses.
    static std::shared_ptr<Font> Default();
    // Replaces the font of a code (content with fonts of its own, tests); null restores the built-in one.
    static void SetForLanguage(const std::string& code, std::shared_ptr<Font> font);
};

}  // namespace engine
