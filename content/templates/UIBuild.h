#pragma once
// Small builders for the screens' object templates, so each template reads as
// its layout: nodes placed on a 720 × 1280 portrait reference, images, labels
// that follow the language, buttons and editor tween animations.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
class UIText;
namespace Tavo::Sound {
class AudioEvent;
}

namespace Content::UI {

// The fonts by address, as LocalizationManager names them.
inline constexpr const char* kFontRegular = "Fonts/NotoSans-Regular";
inline constexpr const char* kFontNumbers = "Fonts/NotoSans-Bold";

// A UI child of parent.
engine::GameObject* Node(const char* name, engine::GameObject* parent);
// Stretches the node over its parent (anchors (0, 0)-(1, 1), no offsets).
void Stretch(engine::GameObject* node);
// Anchors the node at anchor of its parent, its pivot at pos from there, of size.
void Place(engine::GameObject* node, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// Centred placement: anchor (0.5, 0.5).
inline void Place(engine::GameObject* node, engine::Vec2 pos, engine::Vec2 size) {
    Place(node, {0.5f, 0.5f}, pos, size);
}

// An image of the sprite (sliced when it has a border) in color; raycast only when asked.
engine::Image* AddImage(engine::GameObject* node, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                        bool raycast = false);
// A label: centred, no raycast. A label in the regular font follows the language
// (TextMeshProLocalReactor); pass kFontNumbers for fixed Latin text and numbers.
UIText* AddLabel(engine::GameObject* node, const std::string& text, float fontSize, engine::Color color,
                 const char* fontAsset = kFontRegular,
                 engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A soft drop shadow under the node's graphic.
void AddShadow(engine::GameObject* node, engine::Color color, engine::Vec2 distance);
// A button on the node (its first graphic is tinted when pressed).
engine::Button* AddButton(engine::GameObject* node);

// What an editor tween animation does (designated initialisers).
struct TweenSpec {
    engine::TweenAnimationType type = engine::TweenAnimationType::Scale;
    engine::Vec3 endV3{};
    float endFloat = 0.0f;
    float duration = 0.3f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;
    bool isFrom = false;
    bool isRelative = false;
    bool autoPlay = false;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
};
// The sound event of the template at the address, or null (logged by the catalog).
Tavo::Sound::AudioEvent* LoadSoundEvent(std::string_view address);

// An editor tween animation of the node with the id ("Show", "Hide" or "").
engine::TweenAnimation* AddTween(engine::GameObject* node, const char* id, const TweenSpec& spec);

}  // namespace Content::UI
