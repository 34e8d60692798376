/*
 * Builds small reusable pieces of UI as nodes with components. The helpers come in two kinds: some
 * dress a node the caller has already made and placed, while Pill, PopupPanel and RoundButton
 * create their own node under a parent and hand it or its button back. Text goes through AddLabel,
 * with AddKeyLabel adding the component that holds the string key. No state is kept between calls.
 */
#include "content/templates/HudLook.h"

#include "content/sound/SoundContent.h"
#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/UILocalKeyText.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Common/UITween.h"

namespace Content::UI {

engine::Image* AddAtlasImage(engine::GameObject* node, const char* atlas, const char* name) {
    auto* image = node->AddComponent<engine::Image>();
    // The address is the atlas path with the sprite name in brackets: "Card" and "cat_shield" give
    // Assets/01BuiltInAssets/Atlas/Card.png[cat_shield].
    image->sprite = engine::Assets::Load<engine::Sprite>(std::string("Assets/01BuiltInAssets/Atlas/") +
                                                         atlas + ".png[" + name + "]");
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* AddKeyLabel(engine::GameObject* node, const char* key, float size, engine::Color color) {
    // The label starts empty because its text belongs to the key component, which has to sit on
    // the same node.
    UIText* label = AddLabel(node, "", size, color);
    node->AddComponent<UILocalKeyText>()->localKey = key;
    return label;
}

engine::Text* AddNumberLabel(engine::GameObject* node, const std::string& text, float size,
                             engine::Color color, engine::TextAnchor anchor) {
    return AddLabel(node, text, size, color, kFontNumbers, anchor);
}

engine::GameObject* Pill(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, engine::Color color, bool raycast) {
    engine::GameObject* node = Node(name, parent);
    Place(node, anchor, pos, size);
    AddImage(node, RoundedSprite(), color, raycast);
    return node;
}

engine::GameObject* PopupPanel(engine::GameObject* root, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* panel = Node("Panel", root);
    Place(panel, pos, size);
    // The panel takes raycasts, so a touch on its bare parts stops here instead of reaching what
    // lies behind.
    AddImage(panel, RoundedSprite(), Tint::cream, true);
    AddShadow(panel, engine::Color::FromBytes(40, 26, 18, 90), {0.0f, -8.0f});
    // With isFrom the 0.85 is the starting scale, and the panel grows to the scale it already has;
    // OutBack overshoots a little before settling.
    AddTween(panel, "Show",
             {.type = engine::TweenAnimationType::Scale,
              .endV3 = {0.85f, 0.85f, 1.0f},
              .duration = 0.25f,
              .ease = engine::Ease::OutBack,
              .isFrom = true});
    panel->AddComponent<UITween>();
    return panel;
}

void AddGoldCoin(engine::GameObject* node, float markSize) {
    AddImage(node, CircleSprite(), HudTint::gold);
    engine::GameObject* mark = Node("Mark", node);
    Stretch(mark);
    AddNumberLabel(mark, "G", markSize, Tint::brown);
}

void AddPulse(engine::GameObject* node, float scale, float seconds) {
    AddTween(node, "",
             {.type = engine::TweenAnimationType::Scale,
              .endV3 = {scale, scale, 1.0f},
              .duration = seconds,
              .ease = engine::Ease::InOutSine,
              .autoPlay = true,
              .loops = -1,
              .loopType = engine::LoopType::Yoyo});
}

void AddBob(engine::GameObject* node, float height, float seconds) {
    AddTween(node, "",
             {.type = engine::TweenAnimationType::AnchorPos,
              .endV3 = {0.0f, height, 0.0f},
              .duration = seconds,
              .ease = engine::Ease::InOutSine,
              .isRelative = true,
              .autoPlay = true,
              .loops = -1,
              .loopType = engine::LoopType::Yoyo});
}

engine::Button* RoundButton(engine::GameObject* parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size, engine::Color color, const char* key,
                            float labelSize, engine::Color labelColor) {
    // The button is built without text, so that the label below can follow a string key.
    engine::GameObject* node = BuildButton(parent->transform(), size, "", color, DefaultButtonSounds());
    node->name = name;
    Place(node, anchor, pos, size);
    // Null is tested before the first character is read. A caller may pass null and add labels of
    // its own, as the HUD's draw button does.
    if (key && *key) {
        engine::GameObject* text = Node("Label", node);
        Stretch(text);
        text->rectTransform()->SetSizeDelta({-16.0f, 0.0f});  // clear of the rounded edges: long words shrink
        AddKeyLabel(text, key, labelSize, labelColor);
    }
    return node->GetComponent<engine::Button>();
}

}  // namespace Content::UI
