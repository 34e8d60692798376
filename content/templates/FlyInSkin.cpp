/*
 * Draws small pictures from SVG text held in the code and hands them out as shared sprites, so
 * these icons need no image files. Each public function builds its sprite on the first call and
 * keeps it in a local static, so later calls are cheap and return the same object. A change made
 * to a returned sprite would therefore show everywhere it is used. The two fish come from one
 * drawing filled in with different colours, while the other pictures are fixed strings.
 */
#include "content/templates/FlyInSkin.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Content::UI {
namespace {

// The SVG is turned into a texture first and the sprite is made from that, both under the same
// name. Settings are only passed when a picture needs more than the defaults, as the pill does for
// its borders.
std::shared_ptr<engine::Sprite> FromSvg(const char* name, const std::string& svg,
                                        engine::SpriteSettings settings = {}) {
    return engine::Sprite::FromTexture(engine::Texture::FromSvg(svg, name), name, settings);
}

// One fish shape in two coats: body, tail, fin, belly, eye and a smile.
std::string Fish(const char* id, const char* top, const char* bottom, const char* fin, const char* shine) {
    // The id names the body's gradient and is used twice, where the gradient is defined and where
    // the ellipse refers to it. The two must match or the body loses its fill.
    std::string g = id;
    // The raw string is closed and reopened around each inserted value. The svg delimiter lets
    // quotes and brackets stand in the markup, as in url(#...), without ending the string. Values
    // go in unescaped, so pass only plain ids and colours.
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="80">
<defs><linearGradient id=")svg") +
           g + R"svg(" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color=")svg" +
           top + R"svg("/><stop offset="1" stop-color=")svg" + bottom + R"svg("/></linearGradient></defs>
<path d="M 92 40 L 124 14 Q 118 40 124 66 Z" fill=")svg" +
           fin + R"svg(" stroke="#5a3a28" stroke-opacity="0.35" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="54" cy="40" rx="48" ry="30" fill="url(#)svg" +
           g + R"svg()" stroke="#5a3a28" stroke-opacity="0.35" stroke-width="3"/>
<path d="M 44 12 Q 62 2 76 14 Z" fill=")svg" +
           fin + R"svg("/>
<path d="M 18 48 Q 50 70 88 50" stroke="#ffffff" stroke-opacity="0.55" stroke-width="5" fill="none" stroke-linecap="round"/>
<path d="M 62 26 Q 72 40 62 54" stroke=")svg" +
           shine + R"svg(" stroke-width="4" fill="none" stroke-linecap="round"/>
<ellipse cx="34" cy="24" rx="14" ry="6" fill="#ffffff" fill-opacity="0.45"/>
<circle cx="28" cy="36" r="8" fill="#ffffff"/>
<circle cx="26" cy="36" r="4.5" fill="#2d2a33"/>
<circle cx="24.5" cy="34" r="1.6" fill="#ffffff"/>
<path d="M 10 46 Q 16 52 22 47" stroke="#5a3a28" stroke-width="3" fill="none" stroke-linecap="round"/>
</svg>)svg";
}

// Shapes are painted in order, so the glow comes first and the two stars lie on it. The gradient
// reaches opacity 0 at the circle's edge, so the glow has no visible border.
const char* kSparkle = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
<defs><radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#fff6c0" stop-opacity="0.9"/><stop offset="1" stop-color="#ffd24a" stop-opacity="0"/>
</radialGradient></defs>
<circle cx="48" cy="48" r="46" fill="url(#glow)"/>
<path d="M 48 6 Q 53 43 90 48 Q 53 53 48 90 Q 43 53 6 48 Q 43 43 48 6 Z" fill="#fffbe6"/>
<path d="M 76 14 Q 78 22 86 24 Q 78 26 76 34 Q 74 26 66 24 Q 74 22 76 14 Z" fill="#ffffff"/>
</svg>)svg";

// Two circles of radius 42 lie 4 units apart, the darker one lower and painted first, so it shows
// as the coin's thick lower edge. It ends at y = 92, inside the 96-unit picture.
const char* kCoin = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
<defs><linearGradient id="coin" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffe27a"/><stop offset="1" stop-color="#f5a623"/></linearGradient></defs>
<circle cx="48" cy="50" r="42" fill="#c97a12"/>
<circle cx="48" cy="46" r="42" fill="url(#coin)"/>
<circle cx="48" cy="46" r="32" fill="none" stroke="#fff3c4" stroke-width="4" stroke-opacity="0.8"/>
<ellipse cx="48" cy="54" rx="12" ry="10" fill="#d9891a"/>
<ellipse cx="34" cy="40" rx="5" ry="6.5" fill="#d9891a"/>
<ellipse cx="43" cy="32" rx="5" ry="6.5" fill="#d9891a"/>
<ellipse cx="53" cy="32" rx="5" ry="6.5" fill="#d9891a"/>
<ellipse cx="62" cy="40" rx="5" ry="6.5" fill="#d9891a"/>
<ellipse cx="32" cy="24" rx="10" ry="5" fill="#ffffff" fill-opacity="0.6" transform="rotate(-30 32 24)"/>
</svg>)svg";

// The corner radius of 16 is half the height of 32, which makes both ends full half circles.
const char* kPill = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">
<rect x="0" y="0" width="64" height="32" rx="16" ry="16" fill="#ffffff"/></svg>)svg";

}  // namespace

std::shared_ptr<engine::Sprite> FishSprite() {
    // The colours are body top, body bottom, fin and tail, then the curved line on the body. Here
    // that line has the fin's colour; the gold fish uses a pale one, which gives it its shine.
    static const auto sprite =
        FromSvg("flyin_fish", Fish("fishBody", "#8fd0f5", "#3d8fd1", "#2f78b8", "#2f78b8"));
    return sprite;
}

std::shared_ptr<engine::Sprite> GoldFishSprite() {
    static const auto sprite =
        FromSvg("flyin_gold_fish", Fish("goldBody", "#fff0a0", "#f5a623", "#e08a12", "#fff8d8"));
    return sprite;
}

std::shared_ptr<engine::Sprite> SparkleSprite() {
    static const auto sprite = FromSvg("flyin_sparkle", kSparkle);
    return sprite;
}

std::shared_ptr<engine::Sprite> CoinSprite() {
    static const auto sprite = FromSvg("flyin_coin", kCoin);
    return sprite;
}

std::shared_ptr<engine::Sprite> PillSprite() {
    // Borders of 15 on a 64 by 32 picture leave a middle of 34 by 2 units to stretch, so the round
    // ends keep their shape when the pill is made longer.
    static const auto sprite =
        FromSvg("flyin_pill", kPill, engine::SpriteSettings{.border = {15.0f, 15.0f, 15.0f, 15.0f}});
    return sprite;
}

}  // namespace Content::UI
