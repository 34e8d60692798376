/*
 * Maps language codes to shared Font objects. A lookup tries the overrides first, then the
 * built-in table, whose last resort is the Latin font. Everything lives in one registry built on
 * first use, so repeated lookups return the same object until an override changes.
 */
#include "engine/render/Fonts.h"

#include <map>

namespace engine {
namespace {

constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kNotoSansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kNotoSansThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

struct Registry {
    // Members initialise in declaration order, so each fallback must be declared before the font
    // that takes it: cjkJp, then latin, then thai and numbers. Thai text can thus fall back to
    // latin and on to cjkJp.
    std::shared_ptr<Font> cjkJp = Font::Create(kNotoSansCjk, 0, {}, nullptr, "Noto Sans CJK JP");
    std::shared_ptr<Font> cjkKr = Font::Create(kNotoSansCjk, 1, {}, nullptr, "Noto Sans CJK KR");
    std::shared_ptr<Font> cjkSc = Font::Create(kNotoSansCjk, 2, {}, nullptr, "Noto Sans CJK SC");
    std::shared_ptr<Font> cjkTc = Font::Create(kNotoSansCjk, 3, {}, nullptr, "Noto Sans CJK TC");
    std::shared_ptr<Font> latin = Font::Create(kNotoSans, 0, {}, cjkJp, "Noto Sans");
    std::shared_ptr<Font> thai = Font::Create(kNotoSansThai, 0, "Thai", latin, "Noto Sans Thai");
    std::shared_ptr<Font> numbers = Font::Create(kNotoSansBold, 0, {}, latin, "Noto Sans Bold");
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<Font>, std::less<>> overrides;

    std::shared_ptr<Font> BuiltIn(std::string_view code) const {
        if (code == "ja") return cjkJp;
        if (code == "ko") return cjkKr;
        if (code == "zh-CN") return cjkSc;
        if (code == "zh-TW") return cjkTc;
        if (code == "th") return thai;
        return latin;
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<Font> Fonts::ForLanguage(std::string_view code) {
    Registry& r = TheRegistry();
    if (auto it = r.overrides.find(code); it != r.overrides.end()) return it->second;
    return r.BuiltIn(code);
}

std::shared_ptr<Font> Fonts::Numbers() {
    return TheRegistry().numbers;
}

std::shared_ptr<Font> Fonts::Default() {
    return ForLanguage("en");
}

// An override affects its own code only: replacing "en" changes Default, but an unlisted code such
// as "fr" still gets the built-in latin, as does the fallback of thai.
void Fonts::SetForLanguage(const std::string& code, std::shared_ptr<Font> font) {
    Registry& r = TheRegistry();
    if (font)
        r.overrides[code] = std::move(font);
    else
        r.overrides.erase(code);
}

}  // namespace engine
