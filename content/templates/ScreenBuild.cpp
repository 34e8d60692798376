/*
 * Assembles the nodes and components that popup screens share, and hands back the part the caller
 * still has to wire up. A popup starts with BuildPopupCard, which runs PopupBackdrop before it
 * makes the card; the other builders then fill the card or root. Siblings draw in the order they
 * are created, so a node built later covers an earlier one, and reordering the calls changes what
 * is visible. Callers add the screens' click listeners themselves.
 */
#include "content/templates/ScreenBuild.h"

#include "content/sound/SoundContent.h"
#include "content/templates/UISkin.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/Sound/AudioEvent.h"
#include "game/UI/Common/NormalOnOffUI.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/UILocalText.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Common/UITween.h"

namespace Content::UI {

UIText* AddLocalLabel(engine::GameObject* node, const std::string& key, float fontSize, engine::Color color) {
    UIText* label = AddLabel(node, "", fontSize, color);
    auto* local = node->AddComponent<UILocalText>();
    // UILocalText needs both the label and the key. The label itself is created blank, so the text
    // shown depends on this link.
    local->label = engine::Ref<engine::Text>(label);
    local->key = key;
    return label;
}

void PopupBackdrop(engine::GameObject* root, UIBase* screen, float showSeconds) {
    screen->hideTween = true;
    // When no event is loaded, openSoundPrefab is left as it was and the popup is still built.
    if (auto* open = LoadSoundEvent(Content::Sound::kScreenOpen))
        screen->openSoundPrefab = engine::Ref<Tavo::Sound::AudioEvent>(open);
    // One group on the root lets a single fade cover the backdrop and the card together.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The hide comes first: it reads its start alpha (1) before the show's from-value (0) is applied.
    AddTween(root, "Hide", {.type = engine::TweenAnimationType::Fade, .endFloat = 0.0f, .duration = 0.15f})
        ->target = engine::Ref<engine::Component>(group);
    // With isFrom, endFloat is the starting value: alpha rises from 0 to the group's own 1 over
    // showSeconds, 0.18 for a popup card.
    AddTween(
        root, "Show",
        {.type = engine::TweenAnimationType::Fade, .endFloat = 0.0f, .duration = showSeconds, .isFrom = true})
        ->target = engine::Ref<engine::Component>(group);
    root->AddComponent<UITween>();
    engine::GameObject* dim = Node("Dim", root);
    Stretch(dim);
    AddImage(dim, nullptr, Tint::dim, true);
}

engine::GameObject* BuildPopupCard(engine::GameObject* root, UIBase* screen, engine::Vec2 pos,
                                   engine::Vec2 size, const char* titleKey) {
    Stretch(root);
    screen->openType = UIOpenType::MultiPopup;
    PopupBackdrop(root, screen, 0.18f);

    engine::GameObject* card = Node("Card", root);
    Place(card, pos, size);
    AddImage(card, RoundedSprite(), Tint::white, true);
    AddShadow(card, engine::Color::FromBytes(60, 36, 20, 90), {0.0f, -8.0f});
    // The card grows from 0.9 of its size to its own scale while the root fades in. It has no
    // "Hide" tween, so on closing it just fades with the root.
    AddTween(card, "Show",
             {.type = engine::TweenAnimationType::Scale,
              .endV3 = {0.9f, 0.9f, 1.0f},
              .duration = 0.22f,
              .ease = engine::Ease::OutBack,
              .isFrom = true});
    card->AddComponent<UITween>();

    // A null or an empty key means no banner at all; the shop's detail popup passes "" for this.
    if (titleKey && *titleKey) {
        engine::GameObject* banner = Node("TitleBanner", card);
        // The banner leaves 60 units free on each side of the card but stops growing at 460: a 680
        // wide card gives min(560, 460) = 460, a 500 wide one gives 380.
        Place(banner, {0.5f, 1.0f}, {0.0f, 0.0f}, {std::min(size.x - 120.0f, 460.0f), 84.0f});
        AddImage(banner, RoundedSprite(), Tint::buttonOrange);
        AddShadow(banner, engine::Color::FromBytes(120, 50, 10, 90), {0.0f, -5.0f});
        engine::GameObject* title = Node("Title", banner);
        Stretch(title);
        AddLocalLabel(title, titleKey, 40.0f, Tint::white);
    }
    return card;
}

engine::Button* BuildLabelButton(engine::GameObject* parent, const char* name, engine::Vec2 pos,
                                 engine::Vec2 size, engine::Color color, const std::string& key,
                                 float fontSize) {
    // The button's own text is left empty because the localised text goes on the "Label" child
    // below.
    engine::GameObject* node = BuildButton(parent->transform(), size, "", color, DefaultButtonSounds());
    node->name = name;
    Place(node, pos, size);
    engine::GameObject* text = Node("Label", node);
    Stretch(text);
    // With an empty key the "Label" node stays without a text, which leaves the button free for a
    // caller's own contents, as the buy button does.
    if (!key.empty()) AddLocalLabel(text, key, fontSize, Tint::white);
    return node->GetComponent<engine::Button>();
}

engine::Button* BuildCloseButton(engine::GameObject* card) {
    engine::GameObject* node =
        BuildButton(card->transform(), {84.0f, 84.0f}, "", Tint::buttonOrange, DefaultButtonSounds());
    node->name = "CloseButton";
    Place(node, {1.0f, 1.0f}, {-30.0f, -30.0f}, {84.0f, 84.0f});
    // BuildButton is shared with the other buttons, so the round shape comes from swapping the
    // sprite afterwards.
    if (auto* image = node->GetComponent<engine::Image>()) image->sprite = CircleSprite();
    engine::GameObject* cross = Node("Cross", node);
    Stretch(cross);
    // The sign is written as its two UTF-8 bytes and uses the number face, since it must not
    // change with the language.
    AddLabel(cross, "\xC3\x97", 60.0f, Tint::white, kFontNumbers);  // ×
    return node->GetComponent<engine::Button>();
}

NormalOnOffUI* BuildTab(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                        const char* key) {
    engine::GameObject* node = BuildButton(parent->transform(), size, "", Tint::peach, DefaultButtonSounds());
    node->name = name;
    Place(node, pos, size);
    // The widget sits on the button's own node, so a caller can reach the Button through the
    // returned widget.
    auto* widget = node->AddComponent<NormalOnOffUI>();
    engine::GameObject* off = Node("Off", node);
    Stretch(off);
    AddLocalLabel(off, key, 32.0f, Tint::brown);
    // Made after "Off" and with its own background, so while active it covers both the peach
    // button and the brown label. "Off" needs no image because the button itself is its
    // background.
    engine::GameObject* on = Node("On", node);
    Stretch(on);
    AddImage(on, RoundedSprite(), Tint::buttonOrange);
    engine::GameObject* onLabel = Node("Label", on);
    Stretch(onLabel);
    AddLocalLabel(onLabel, key, 32.0f, Tint::white);
    widget->offObj = engine::Ref<engine::GameObject>(off);
    widget->onObj = engine::Ref<engine::GameObject>(on);
    return widget;
}

Hint BuildHint(engine::GameObject* parent, const char* name, const char* key, const HintPlace& place) {
    engine::GameObject* hint = Node(name, parent);
    Stretch(hint);
    engine::GameObject* pointer = Node("Pointer", hint);
    // A tiny rectangle that parents both the paw and the bubble, so moving it carries the whole
    // hint along.
    Place(pointer, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The paw stands above the control's middle, off to one side, its toes down
    // toward the pointer (or below it, toes up), so a label across the control's
    // middle stays in sight; the corner of its picture nearest the pointer (the
    // tip) is 16 units off.
    const float side = place.pawOnLeft ? -1.0f : 1.0f;
    // The two signs mirror the paw's offset and its bounce together, so it moves toward the
    // pointer from whichever side it stands.
    const float up = place.pawBelow ? -1.0f : 1.0f;
    engine::GameObject* paw = Node("Paw", pointer);
    // The centre is 52 off on each axis and half the picture is 36, which leaves the 16 units: 52
    // - 36.
    Place(paw, {52.0f * side, 52.0f * up}, {72.0f, 72.0f});
    if (!place.pawBelow) paw->rectTransform()->SetLocalRotationZ(180.0f);
    AddImage(paw, PawSprite(), Tint::buttonOrange);
    AddShadow(paw, engine::Color::FromBytes(255, 255, 255, 230), {0.0f, -3.0f});
    // The move is relative and opposes the offset: at the default place the near corner goes from
    // (16, 16) to (6, 4) and back, so it never crosses the pointer. autoPlay starts it without a
    // "Show" call.
    AddTween(paw, "",
             {.type = engine::TweenAnimationType::AnchorPos,
              .endV3 = {-10.0f * side, -12.0f * up, 0.0f},
              .duration = 0.5f,
              .ease = engine::Ease::InOutSine,
              .isRelative = true,
              .autoPlay = true,
              .loops = -1,
              .loopType = engine::LoopType::Yoyo});
    if (key && *key) {
        engine::GameObject* bubble = Node("Bubble", pointer);
        Place(bubble, place.bubbleOffset, place.bubbleSize);
        AddImage(bubble, RoundedSprite(), Tint::toast);
        engine::GameObject* text = Node("Text", bubble);
        // The text box is inset by 12 units at the sides and 4 above and below: a 360 by 84 bubble
        // leaves 336 by 76.
        Place(text, {0.0f, 0.0f}, {place.bubbleSize.x - 24.0f, place.bubbleSize.y - 8.0f});
        AddLocalLabel(text, key, place.fontSize, Tint::white);
    }
    // Whoever uses the hint has to activate the object; the pointer alone does not show it.
    hint->SetActive(false);
    Hint out;
    out.object = hint;
    out.pointer = pointer->rectTransform();
    return out;
}

}  // namespace Content::UI
