#include "engine/render/Fonts.h"

#include <map>

namespace engine {
namespace {

constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kNotoSansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kNotoSansThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Every font falls back through faces that together cover the six languages: Latin
// and digits (Noto Sans), Thai (Noto Sans Thai), and Japanese, Chinese and Hangul
// (Noto Sans CJK, whose every face carries the whole set in its own style). Nothing
// is opened until a character needs it, so an English session never opens the CJK
// file unless a text holds a CJK character.
struct Registry {
    // The CJK faces fall back to Thai for Thai.
    std::shared_ptr<Font> thaiOnly = Font::Create(kNotoSansThai, 0, "Thai", nullptr, "Noto Sans Thai");
    std::shared_ptr<Font> cjkJp = Font::Create(kNotoSansCjk, 0, {}, thaiOnly, "Noto Sans CJK JP");
    std::shared_ptr<Font> cjkKr = Font::Create(kNotoSansCjk, 1, {}, thaiOnly, "Noto Sans CJK KR");
    std::shared_ptr<Font> cjkSc = Font::Create(kNotoSansCjk, 2, {}, thaiOnly, "Noto Sans CJK SC");
    std::shared_ptr<Font> cjkTc = Font::Create(kNotoSansCjk, 3, {}, thaiOnly, "Noto Sans CJK TC");
    // Latin falls back to Thai, then to CJK; Thai to Latin (Noto Sans Thai has no Latin
    // letters or digits), then to CJK.
    std::shared_ptr<Font> cjkAfterThai = Font::Create(kNotoSansCjk, 0, {}, nullptr, "Noto Sans CJK JP");
    std::shared_ptr<Font> thaiThenCjk =
        Font::Create(kNotoSansThai, 0, "Thai", cjkAfterThai, "Noto Sans Thai");
    std::shared_ptr<Font> latin = Font::Create(kNotoSans, 0, {}, thaiThenCjk, "Noto Sans");
    std::shared_ptr<Font> latinThenCjk = Font::Create(kNotoSans, 0, {}, cjkAfterThai, "Noto Sans");
    std::shared_ptr<Font> thai = Font::Create(kNotoSansThai, 0, "Thai", latinThenCjk, "Noto Sans Thai");
    // Number labels also show words ("1 more in 34 วินาที"): bold digits, then the Latin chain.
    std::shared_ptr<Font> numbers = Font::Create(kNotoSansBold, 0, {}, latin, "Noto Sans Bold");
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

void Fonts::SetForLanguage(const std::string& code, std::shared_ptr<Font> font) {
    Registry& r = TheRegistry();
    if (font)
        r.overrides[code] = std::move(font);
    else
        r.overrides.erase(code);
}

}  // namespace engine
