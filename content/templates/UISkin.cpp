/*
 * Draws the screens' vector sprites from SVG text and measures how well text colours stand out on
 * their backgrounds. Fixed pictures are string constants, while the backdrop is put together as a
 * string at run time; both go through one helper that makes a texture and wraps it in a sprite.
 * Each sprite getter keeps its result in a function-local static, so the work happens on the first
 * call. The contrast half shares nothing with the sprites: a ratio comes from two luminances, and
 * a fixed table lists colour pairs with their least ratios.
 */
#include "content/templates/UISkin.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Content::UI {
namespace {

std::shared_ptr<engine::Sprite> FromSvg(const char* name, const std::string& svg,
                                        engine::SpriteSettings settings = {}) {
    return engine::Sprite::FromTexture(engine::Texture::FromSvg(svg, name), name, settings);
}

// The same figure as Paw() draws, moved by (64, 64) to sit in a 128 square: the pad at (64, 84)
// here is (0, 20) there. Change both together to keep the prints alike.
const char* kPaw = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
<ellipse cx="64" cy="84" rx="30" ry="25" fill="#ffffff"/>
<ellipse cx="30" cy="52" rx="12" ry="15" fill="#ffffff"/>
<ellipse cx="52" cy="32" rx="12" ry="15" fill="#ffffff"/>
<ellipse cx="76" cy="32" rx="12" ry="15" fill="#ffffff"/>
<ellipse cx="98" cy="52" rx="12" ry="15" fill="#ffffff"/></svg>)svg";

// Points are scaled first, then moved, so x and y stay in canvas units whatever s is. Paw(600,
// 140, 0.9f, ...) puts its pad's centre at (600, 140 + 0.9 * 20) = (600, 158).
std::string Paw(float x, float y, float s, float opacity) {
    auto n = [](float v) { return std::to_string(v); };
    // Ends with the tag's closing mark, so each ellipse string below stops after its radii.
    std::string fill = " fill=\"#ffffff\" fill-opacity=\"" + n(opacity) + "\"/>";
    return "<g transform=\"translate(" + n(x) + "," + n(y) + ") scale(" + n(s) + ")\">" +
           "<ellipse cx=\"0\" cy=\"20\" rx=\"30\" ry=\"25\"" + fill +
           "<ellipse cx=\"-34\" cy=\"-12\" rx=\"12\" ry=\"15\"" + fill +
           "<ellipse cx=\"-12\" cy=\"-32\" rx=\"12\" ry=\"15\"" + fill +
           "<ellipse cx=\"12\" cy=\"-32\" rx=\"12\" ry=\"15\"" + fill +
           "<ellipse cx=\"34\" cy=\"-12\" rx=\"12\" ry=\"15\"" + fill + "</g>";
}

std::string Backdrop() {
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">
<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1280">
<stop offset="0" stop-color="#ffc999"/><stop offset="0.55" stop-color="#ffe6cc"/><stop offset="1" stop-color="#fff4e6"/>
</linearGradient></defs>
<rect x="0" y="0" width="720" height="1280" fill="url(#sky)"/>
<circle cx="110" cy="170" r="120" fill="#ffffff" fill-opacity="0.18"/>
<circle cx="640" cy="420" r="170" fill="#ffffff" fill-opacity="0.14"/>
<circle cx="120" cy="1120" r="200" fill="#ffffff" fill-opacity="0.16"/>)svg";
    // SVG paints in document order: the prints lie over the gradient and circles, and must be
    // added before the closing tag.
    svg += Paw(600, 140, 0.9f, 0.35f);
    svg += Paw(90, 560, 0.7f, 0.3f);
    svg += Paw(640, 900, 0.8f, 0.3f);
    svg += Paw(200, 1010, 0.6f, 0.28f);
    svg += Paw(520, 1180, 0.7f, 0.3f);
    svg += "</svg>";
    return svg;
}

// Paint order matters: the head covers the ears' lower edges, and the muzzle must precede the nose
// and mouth. The shapes mirror about x = 128.
const char* kCatFace = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">
<polygon points="40,110 58,14 122,70" fill="#ff9648"/>
<polygon points="216,110 198,14 134,70" fill="#ff9648"/>
<polygon points="58,92 66,42 102,74" fill="#ffc4c4"/>
<polygon points="198,92 190,42 154,74" fill="#ffc4c4"/>
<ellipse cx="128" cy="148" rx="106" ry="92" fill="#ff9648"/>
<path d="M 92 70 Q 128 58 164 70 L 150 98 Q 128 90 106 98 Z" fill="#e26e28"/>
<ellipse cx="128" cy="178" rx="58" ry="44" fill="#fff4e6"/>
<ellipse cx="88" cy="138" rx="15" ry="19" fill="#603e2c"/>
<ellipse cx="168" cy="138" rx="15" ry="19" fill="#603e2c"/>
<circle cx="93" cy="131" r="5" fill="#ffffff"/>
<circle cx="173" cy="131" r="5" fill="#ffffff"/>
<path d="M 116 160 L 140 160 L 128 173 Z" fill="#f06a7a"/>
<path d="M 128 173 Q 120 188 108 184 M 128 173 Q 136 188 148 184" stroke="#603e2c" stroke-width="4" fill="none" stroke-linecap="round"/>
<path d="M 70 168 L 20 158 M 70 180 L 22 186 M 186 168 L 236 158 M 186 180 L 234 186" stroke="#603e2c" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="66" cy="176" rx="14" ry="9" fill="#ffb3b3" fill-opacity="0.7"/>
<ellipse cx="190" cy="176" rx="14" ry="9" fill="#ffb3b3" fill-opacity="0.7"/>
</svg>)svg";

// The 8-wide stroke is centred on the rect's edge, so the inset of 4 makes the border end exactly
// at the picture's edge.
const char* kFishCard = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="220">
<rect x="4" y="4" width="152" height="212" rx="20" ry="20" fill="#ffffff" stroke="#ff9648" stroke-width="8"/>
<rect x="20" y="20" width="120" height="180" rx="12" ry="12" fill="#fff4e6"/>
<ellipse cx="76" cy="110" rx="40" ry="24" fill="#5fa8d8"/>
<polygon points="112,110 140,88 140,132" fill="#5fa8d8"/>
<circle cx="58" cy="104" r="6" fill="#ffffff"/>
<circle cx="58" cy="104" r="3" fill="#2d4b66"/>
<path d="M 80 96 Q 90 110 80 124" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round"/>
</svg>)svg";

}  // namespace

std::shared_ptr<engine::Sprite> PawSprite() {
    // The static holds its own reference, so the sprite outlives its users; callers share one
    // object.
    static const auto sprite = FromSvg("ui_paw", kPaw);
    return sprite;
}

std::shared_ptr<engine::Sprite> BackdropSprite() {
    static const auto sprite = FromSvg("ui_backdrop", Backdrop());
    return sprite;
}

std::shared_ptr<engine::Sprite> CatFaceSprite() {
    static const auto sprite = FromSvg("ui_cat_face", kCatFace);
    return sprite;
}

std::shared_ptr<engine::Sprite> FishCardSprite() {
    static const auto sprite = FromSvg("ui_fish_card", kFishCard);
    return sprite;
}

}  // namespace Content::UI

namespace Content::UI {
namespace {

// Undoes the sRGB curve for a channel in 0 to 1: 0.5 becomes about 0.214.
float Linear(float channel) {
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
// The weights add up to 1, so white gives 1 and black 0. Alpha is not read.
float Luminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

float ContrastRatio(engine::Color a, engine::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so argument order doesn't matter and the result is at least
    // 1.
    if (la < lb) std::swap(la, lb);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (la + 0.05f) / (lb + 0.05f);
}

const std::vector<TextOnBack>& TextPairs() {
    // Pure red has luminance 0.2126, so even on black it reaches only 0.2626 / 0.05, about 5.25;
    // lightening pricePill soon drops the unaffordable price below 4.5.
    static const std::vector<TextOnBack> pairs = {
        {"button label on orange", Tint::white, Tint::buttonOrange, 4.5f},
        {"button label on mint", Tint::white, Tint::buttonMint, 4.5f},
        {"button label on grey", Tint::white, Tint::buttonGrey, 4.5f},
        {"body text on white panel", Tint::brown, Tint::white, 4.5f},
        {"body text on cream panel", Tint::brown, Tint::cream, 4.5f},
        {"body text on peach card", Tint::brown, Tint::peach, 4.5f},
        {"soft text on white panel", Tint::brownSoft, Tint::white, 3.0f},
        {"affordable price", Tint::white, Tint::pricePill, 4.5f},
        {"unaffordable price", engine::Color{1, 0, 0, 1}, Tint::pricePill, 4.5f},
        {"hint bubble text", Tint::white, Tint::toast, 4.5f},
        {"tab label off", Tint::brown, Tint::peach, 4.5f},
    };
    return pairs;
}

}  // namespace Content::UI
