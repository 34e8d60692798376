// The toast screen: a full-screen layer that takes no touches, with one dark
// rounded label low in the middle of the screen. Its hide motion fades the label
// out and lifts it a little; each new toast rewinds it.
#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"

namespace Content::UI {

engine::GameObject* BuildToastMessageUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("ToastMessageUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<ToastMessageUI>();
    screen->openType = UIOpenType::Menu;  // a base screen: the back key must never close it
    screen->forceTop = true;              // over every popup

    engine::GameObject* slotNode = Node("MessageSlot", root);
    Place(slotNode, {0.5f, 0.0f}, {0.0f, 300.0f}, {620.0f, 100.0f});
    auto* group = slotNode->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    AddImage(slotNode, RoundedSprite(), Tint::toast);
    auto* slot = slotNode->AddComponent<ToastMessageUI_MeesageSlot>();
    slot->canvasGroup = engine::Ref<engine::CanvasGroup>(group);

    engine::GameObject* textNode = Node("MessageText", slotNode);
    Stretch(textNode);
    textNode->rectTransform()->SetSizeDelta({-48.0f, -16.0f});
    UIText* label = AddLabel(textNode, "", 34.0f, Tint::white);
    slot->messageText = engine::Ref<engine::Text>(label);

    engine::TweenAnimation* fadeOut = AddTween(slotNode, "Hide",
                                               {.type = engine::TweenAnimationType::Fade,
                                                .endFloat = 0.0f,
                                                .duration = 0.45f,
                                                .ease = engine::Ease::InQuad});
    fadeOut->target = engine::Ref<engine::Component>(group);
    engine::TweenAnimation* lift = AddTween(slotNode, "Hide",
                                            {.type = engine::TweenAnimationType::AnchorPos,
                                             .endV3 = {0.0f, 24.0f, 0.0f},
                                             .duration = 0.45f,
                                             .ease = engine::Ease::InQuad,
                                             .isRelative = true});
    slot->hideTween = {engine::Ref<engine::TweenAnimation>(fadeOut),
                       engine::Ref<engine::TweenAnimation>(lift)};
    screen->messageSlot = engine::Ref<ToastMessageUI_MeesageSlot>(slot);
    return root;
}

}  // namespace Content::UI
