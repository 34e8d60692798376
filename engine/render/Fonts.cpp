#include "engine/render/Fonts.h"

#include <initializer_list>
#include <iterator>
#include <map>

namespace engine {
namespace {

constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kNotoSansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kNotoSansThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr const char* kNotoSansSymbols2 = "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf";
constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// One face of a chain: its file, face index, shaping script and name.
struct FaceSpec {
    const char* path;
    int index;
    const char* script;
    const char* name;
};

const FaceSpec kLatin{kNotoSans, 0, "", "Noto Sans"};
const FaceSpec kBold{kNotoSansBold, 0, "", "Noto Sans Bold"};
const FaceSpec kThai{kNotoSansThai, 0, "Thai", "Noto Sans Thai"};
const FaceSpec kSymbols{kNotoSansSymbols2, 0, "", "Noto Sans Symbols 2"};
const FaceSpec kCjkJp{kNotoSansCjk, 0, "", "Noto Sans CJK JP"};
const FaceSpec kCjkKr{kNotoSansCjk, 1, "", "Noto Sans CJK KR"};
const FaceSpec kCjkSc{kNotoSansCjk, 2, "", "Noto Sans CJK SC"};
const FaceSpec kCjkTc{kNotoSansCjk, 3, "", "Noto Sans CJK TC"};

// The first face, falling back to each next one in turn. Fonts of the same face share its
// opened file, so a face in several chains is still opened once.
std::shared_ptr<Font> Chain(std::initializer_list<FaceSpec> faces) {
    std::shared_ptr<Font> font;
    for (auto it = std::rbegin(faces); it != std::rend(faces); ++it)
        font = Font::Create(it->path, it->index, it->script, std::move(font), it->name);
    return font;
}

// Every font falls back through faces that together cover the six languages: Latin
// and digits (Noto Sans), signs such as the tick (Noto Sans Symbols 2), Thai (Noto
// Sans Thai), and Japanese, Chinese and Hangul (Noto Sans CJK, whose every face
// carries the whole set in its own style). Nothing is opened until a character
// needs it, so an English session never opens the CJK file unless a text holds a
// CJK character.
struct Registry {
    std::shared_ptr<Font> cjkJp = Chain({kCjkJp, kThai});
    std::shared_ptr<Font> cjkKr = Chain({kCjkKr, kThai});
    std::shared_ptr<Font> cjkSc = Chain({kCjkSc, kThai});
    std::shared_ptr<Font> cjkTc = Chain({kCjkTc, kThai});
    std::shared_ptr<Font> latin = Chain({kLatin, kSymbols, kThai, kCjkJp});
    // Noto Sans Thai has no Latin letters or digits.
    std::shared_ptr<Font> thai = Chain({kThai, kLatin, kSymbols, kCjkJp});
    // Number labels also show words ("1 more in 34 วินาที") and the tick.
    std::shared_ptr<Font> numbers = Chain({kBold, kLatin, kSymbols, kThai, kCjkJp});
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
