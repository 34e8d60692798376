/*
 * Turns the engine's create, add component and set fields steps into free functions that a
 * template calls in sequence: make a node under its parent, place or stretch it, then hang
 * graphics, shadows, buttons and tweens on it. No function keeps state between calls. Several
 * return the component they added, so a caller can override the defaults afterwards.
 */
#include "content/templates/UIBuild.h"

#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "game/Localization/TextMeshProLocalReactor.h"
#include "game/Sound/AudioEvent.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {

engine::GameObject* Node(const char* name, engine::GameObject* parent) {
    return engine::GameObject::CreateUI(name, parent->transform());
}

// With the anchors at opposite corners, the size delta is added to the parent's size. Zero
// therefore means an exact fit, and a caller that wants an inset sets a negative delta after this
// call.
void Stretch(engine::GameObject* node) {
    engine::RectTransform* rt = node->rectTransform();
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
}

// Both anchors are the same point, so here the size delta is the node's absolute size and does not
// follow the parent's.
void Place(engine::GameObject* node, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    engine::RectTransform* rt = node->rectTransform();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
}

engine::Image* AddImage(engine::GameObject* node, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                        bool raycast) {
    auto* image = node->AddComponent<engine::Image>();
    // The border has to be read before the move below, which empties the pointer. A null sprite
    // skips the test and keeps the image's default type.
    if (sprite && !sprite->border().isZero()) image->type = engine::ImageType::Sliced;
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

UIText* AddLabel(engine::GameObject* node, const std::string& text, float fontSize, engine::Color color,
                 const char* fontAsset, engine::TextAnchor alignment) {
    auto* label = node->AddComponent<UIText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    label->SetFont(fontAsset);
    // Wrapped in a string to compare the characters; two plain pointers would compare addresses.
    // The font must not be null.
    if (std::string(fontAsset) == kFontRegular) {
        node->AddComponent<TextMeshProLocalReactor>()->targetText = engine::Ref<engine::Component>(label);
    }
    return label;
}

void AddShadow(engine::GameObject* node, engine::Color color, engine::Vec2 distance) {
    auto* shadow = node->AddComponent<engine::Shadow>();
    shadow->effectColor = color;
    shadow->effectDistance = distance;
}

engine::Button* AddButton(engine::GameObject* node) {
    auto* button = node->AddComponent<engine::Button>();
    button->colors.pressedColor = engine::Color::FromBytes(225, 225, 225);
    return button;
}

Tavo::Sound::AudioEvent* LoadSoundEvent(std::string_view address) {
    engine::GameObject* prefab = engine::Assets::LoadTemplate(std::string(address));
    // Null means either no template or a template without an AudioEvent, so callers need one
    // check.
    return prefab ? prefab->GetComponent<Tavo::Sound::AudioEvent>() : nullptr;
}

// The target is not part of the spec. A tween that should act on another component, such as a fade
// of a group, gets its target from the caller on the returned pointer.
engine::TweenAnimation* AddTween(engine::GameObject* node, const char* id, const TweenSpec& spec) {
    auto* tween = node->AddComponent<engine::TweenAnimation>();
    tween->id = id;
    tween->animationType = spec.type;
    tween->endValueV3 = spec.endV3;
    tween->endValueFloat = spec.endFloat;
    tween->duration = spec.duration;
    tween->delay = spec.delay;
    tween->easeType = spec.ease;
    tween->isFrom = spec.isFrom;
    tween->isRelative = spec.isRelative;
    tween->autoPlay = spec.autoPlay;
    tween->loops = spec.loops;
    tween->loopType = spec.loopType;
    return tween;
}

}  // namespace Content::UI
