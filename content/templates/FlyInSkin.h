#pragma once
// The art of the reward fly-in and the world icons, drawn by us as SVG: the fish
// and the gold fish that fly to the fish gauge, the gold fish's sparkle, a gold
// coin for reward icons, and the pill-shaped gauge over a producing cat.
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace Content::UI {

namespace FlyInTint {
inline constexpr engine::Color gaugeFill = engine::Color::FromBytes(255, 196, 58);  // gold, the coin's
inline constexpr engine::Color gaugeFrame = engine::Color::FromBytes(102, 72, 54);  // cocoa, the text's
inline constexpr engine::Color goldText = engine::Color::FromBytes(255, 214, 80);   // warm gold
inline constexpr engine::Color goldOutline =
    engine::Color::FromBytes(102, 72, 54);  // cocoa, the gauge frame's
}  // namespace FlyInTint

// A blue fish, nose left, 128 × 80 (the fish icon's look while its skeleton is missing).
std::shared_ptr<engine::Sprite> FishSprite();
// A golden fish with a soft shine, 128 × 80.
std::shared_ptr<engine::Sprite> GoldFishSprite();
// A four-pointed sparkle with a glow, 96 × 96 (the gold fish's effect).
std::shared_ptr<engine::Sprite> SparkleSprite();
// A gold coin with a paw, 96 × 96.
std::shared_ptr<engine::Sprite> CoinSprite();
// A white pill, nine-sliced (the gauge's frame and bar); tint it.
std::shared_ptr<engine::Sprite> PillSprite();

}  // namespace Content::UI
