#pragma once
// The look of the game's screens: one warm palette and a few vector sprites
// drawn by us (SVG, crisp at every screen size). Sprites are white where they
// take the image's colour, so one rounded panel serves every panel and button.
// Each sprite is made once per process and shared.
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace Content::UI {

namespace Palette {
inline constexpr engine::Color cream = engine::Color::FromBytes(255, 244, 230);
inline constexpr engine::Color peach = engine::Color::FromBytes(255, 214, 176);
inline constexpr engine::Color orange = engine::Color::FromBytes(255, 150, 72);
inline constexpr engine::Color orangeDark = engine::Color::FromBytes(226, 110, 40);
inline constexpr engine::Color brown = engine::Color::FromBytes(96, 62, 44);
inline constexpr engine::Color brownSoft = engine::Color::FromBytes(150, 110, 86);
inline constexpr engine::Color mint = engine::Color::FromBytes(116, 196, 168);
inline constexpr engine::Color white = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color toast = engine::Color::FromBytes(70, 46, 34, 230);
inline constexpr engine::Color dim = engine::Color::FromBytes(40, 26, 18, 150);
inline constexpr engine::Color gaugeBack = engine::Color::FromBytes(238, 222, 204);
}  // namespace Palette

// A white rounded rectangle, nine-sliced (corners of 24 canvas units).
std::shared_ptr<engine::Sprite> RoundedSprite();
// A white disc.
std::shared_ptr<engine::Sprite> CircleSprite();
// A white paw print (the touch effect).
std::shared_ptr<engine::Sprite> PawSprite();
// The title's backdrop: a warm gradient with soft paw prints, 720 × 1280.
std::shared_ptr<engine::Sprite> BackdropSprite();
// The game's cat face (the logo), in colour.
std::shared_ptr<engine::Sprite> CatFaceSprite();
// A playing card with a fish on it, in colour.
std::shared_ptr<engine::Sprite> FishCardSprite();

}  // namespace Content::UI
