// The quit popup's template: a dimmed backdrop that takes every touch, a white
// card with the question, and Cancel and Quit buttons. It pops in and fades out.
#include "content/sound/SoundContent.h"
#include "content/templates/ScreenBuild.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/UI/Common/ExitGamePopupUI.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Common/UITween.h"

namespace Content::UI {
namespace {

// The lists' button (rounded, squashes when pressed, clicks) with a label that follows the language.
engine::Button* PopupButton(engine::GameObject* parent, const char* name, engine::Vec2 pos,
                            engine::Color color, const char* key) {
    // BuildButton returns the node, so its name and position are set afterwards. Place takes a
    // size as well, so the 236 by 96 given here and there must stay equal.
    engine::GameObject* node =
        BuildButton(parent->transform(), {236.0f, 96.0f}, "", color, DefaultButtonSounds());
    node->name = name;
    Place(node, pos, {236.0f, 96.0f});
    engine::GameObject* text = Node("Label", node);
    Stretch(text);
    AddLocalLabel(text, key, 36.0f, Tint::white);
    // The caller gets the button component, not the node, so that it can attach its own click
    // handler.
    return node->GetComponent<engine::Button>();
}

}  // namespace

engine::GameObject* BuildExitGamePopupUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("ExitGamePopupUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<ExitGamePopupUI>();
    screen->openType = UIOpenType::MultiPopup;
    // The backdrop comes first so that the panel draws over it and receives touches before it.
    PopupBackdrop(root, screen);

    engine::GameObject* panel = Node("Panel", root);
    Place(panel, {0.0f, 40.0f}, {600.0f, 440.0f});
    // The card takes touches itself, so a tap on its empty space or its text stops here and does
    // not reach the backdrop behind it.
    AddImage(panel, RoundedSprite(), Tint::white, true);
    // The scale runs from 0.85 to full size, so the 600 by 440 card starts at 510 by 374, and
    // OutBack lets it swell a little too far before it settles. The tween goes by the id "Show",
    // and the UITween added below sits on the same node.
    AddTween(panel, "Show",
             {.type = engine::TweenAnimationType::Scale,
              .endV3 = {0.85f, 0.85f, 1.0f},
              .duration = 0.25f,
              .ease = engine::Ease::OutBack,
              .isFrom = true});
    panel->AddComponent<UITween>();

    engine::GameObject* title = Node("Title", panel);
    Place(title, {0.0f, 140.0f}, {540.0f, 70.0f});
    AddLocalLabel(title, "Local_Popup_Exit_Title", 46.0f, Tint::brown);
    engine::GameObject* desc = Node("Desc", panel);
    Place(desc, {0.0f, 30.0f}, {520.0f, 120.0f});
    AddLocalLabel(desc, "Local_Popup_Exit_Desc", 32.0f, Tint::brown);

    // Both buttons are 236 wide and centred 135 from the middle, so they span 17 to 253 on either
    // side. That leaves a gap of 34 between them and 47 to the card's edges.
    engine::Button* cancel =
        PopupButton(panel, "Cancel", {-135.0f, -135.0f}, Tint::buttonMint, "Local_Btn_Cancel");
    cancel->onClick.AddListener(engine::BindWeak(screen, &ExitGamePopupUI::OnClickBtnCancel));
    engine::Button* quit =
        PopupButton(panel, "Quit", {135.0f, -135.0f}, Tint::buttonOrange, "Local_Btn_Quit");
    // Both listeners bind the screen weakly, so the buttons do not keep it alive and a late click
    // cannot call into a popup that is already gone.
    quit->onClick.AddListener(engine::BindWeak(screen, &ExitGamePopupUI::OnClickBtnExitGame));
    return root;
}

}  // namespace Content::UI
