#pragma once
// The look of the game's screens: the warm colours of the title, popups and
// toasts (the lists' cream, peach and cocoa among them, so both read as one
// game) and a few vector sprites drawn by us (SVG, crisp at every screen size).
// The rounded panel and the disc are the lists' (content/ui/ListLook.h): white,
// tinted by the image's colour. Each sprite is made once per process and shared.
#include <memory>
#include <vector>

#include "content/ui/ListLook.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace Content::UI {

namespace Tint {
inline constexpr engine::Color cream = engine::Color::FromBytes(255, 244, 230);  // the lists' panel
inline constexpr engine::Color peach = engine::Color::FromBytes(255, 214, 186);  // the lists' card
inline constexpr engine::Color orange = engine::Color::FromBytes(255, 150, 72);
inline constexpr engine::Color orangeDark = engine::Color::FromBytes(226, 110, 40);
inline constexpr engine::Color brown = engine::Color::FromBytes(102, 72, 54);  // the lists' text
inline constexpr engine::Color brownSoft = engine::Color::FromBytes(150, 110, 86);
inline constexpr engine::Color mint = engine::Color::FromBytes(116, 196, 168);
inline constexpr engine::Color white = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color toast = engine::Color::FromBytes(70, 46, 34, 230);
inline constexpr engine::Color dim = engine::Color::FromBytes(40, 26, 18, 150);
inline constexpr engine::Color gaugeBack = engine::Color::FromBytes(238, 222, 204);
// Buttons and banners that carry white text: deep enough for 4.5:1 against white
// (the light orange and mint above are for art and fills, never under text).
inline constexpr engine::Color buttonOrange = engine::Color::FromBytes(192, 82, 20);
inline constexpr engine::Color buttonMint = engine::Color::FromBytes(28, 124, 96);
inline constexpr engine::Color buttonGrey = engine::Color::FromBytes(112, 100, 92);  // off, unaffordable
// Under white or red prices: dark enough for 4.5:1 against pure red.
inline constexpr engine::Color pricePill = engine::Color::FromBytes(22, 15, 11);
inline constexpr engine::Color hintBubble = engine::Color::FromBytes(70, 46, 34, 235);
}  // namespace Tint

// The WCAG contrast ratio of two opaque colours (1 to 21).
float ContrastRatio(engine::Color a, engine::Color b);

// A text colour over a background the screens use, and the least ratio it must reach:
// 4.5 for body text, 3 for large text and button labels.
struct TextOnBack {
    const char* what;
    engine::Color text;
    engine::Color back;
    float least;
};
// Every pair of the screens' templates.
const std::vector<TextOnBack>& TextPairs();

// A white paw print (the touch effect).
std::shared_ptr<engine::Sprite> PawSprite();
// The title's backdrop: a warm gradient with soft paw prints, 720 × 1280.
std::shared_ptr<engine::Sprite> BackdropSprite();
// The game's cat face (the logo), in colour.
std::shared_ptr<engine::Sprite> CatFaceSprite();
// A playing card with a fish on it, in colour.
std::shared_ptr<engine::Sprite> FishCardSprite();

}  // namespace Content::UI
