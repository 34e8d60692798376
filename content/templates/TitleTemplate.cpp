// The title screen's template: the backdrop, the cat logo, the game's name over
// three fish cards, a gently pulsing "Touch to Start" and one full-screen touch
// area that is the start button.
#include "content/templates/ScreenBuild.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TouchArea.h"
#include "game/UI/Common/TitleUI.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {

// Nodes are added from back to front: backdrop, logo, cards, name, start pill, and last the touch
// area. Keep the touch area last so that it lies over everything else on the screen.
engine::GameObject* BuildTitleUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("TitleUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<TitleUI>();
    screen->openType = UIOpenType::Menu;

    engine::GameObject* backdrop = Node("Backdrop", root);
    Stretch(backdrop);
    AddImage(backdrop, BackdropSprite(), Tint::white);

    engine::GameObject* logo = Node("Logo", root);
    Place(logo, {0.0f, 330.0f}, {300.0f, 300.0f});
    AddImage(logo, CatFaceSprite(), Tint::white);
    // The move is relative, so the logo floats between y 330 and 344, 1.4 s each way, without end.
    AddTween(logo, "",
             {.type = engine::TweenAnimationType::AnchorPos,
              .endV3 = {0.0f, 14.0f, 0.0f},
              .duration = 1.4f,
              .ease = engine::Ease::InOutSine,
              .isRelative = true,
              .autoPlay = true,
              .loops = -1,
              .loopType = engine::LoopType::Yoyo});

    // Tilt and position are read by the same index. The outer cards lean 12 degrees in opposite
    // directions and sit 20 units lower than the upright middle one, which makes a fan. Centres
    // are 175 apart for cards 150 wide.
    const float tilt[3] = {12.0f, 0.0f, -12.0f};
    const engine::Vec2 cardPos[3] = {{-175.0f, -170.0f}, {0.0f, -150.0f}, {175.0f, -170.0f}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* card = Node("Card", root);
        Place(card, cardPos[i], {150.0f, 206.0f});
        card->transform()->SetLocalRotationZ(tilt[i]);
        AddImage(card, FishCardSprite(), Tint::white);
        AddShadow(card, engine::Color::FromBytes(150, 90, 50, 70), {4.0f, -6.0f});
    }

    engine::GameObject* name = Node("GameName", root);
    Place(name, {0.0f, 110.0f}, {700.0f, 170.0f});
    // The game's name is the same in every language.
    AddLabel(name, "Cat Cards", 112.0f, Tint::brown, kFontNumbers);
    // A white edge, 4 units out, sets the brown letters off from whatever lies behind them.
    auto* outline = name->AddComponent<engine::Outline>();
    outline->effectColor = Tint::white;
    outline->effectDistance = {4.0f, 4.0f};

    engine::GameObject* pill = Node("StartPill", root);
    Place(pill, {0.0f, -440.0f}, {460.0f, 104.0f});
    AddImage(pill, RoundedSprite(), Tint::buttonOrange);
    AddShadow(pill, engine::Color::FromBytes(190, 90, 30, 110), {0.0f, -6.0f});
    // The text is a child of the pill and so pulses with it. The pill swells by 6%, from 460 to
    // about 488 wide, and back, 0.8 s each way.
    AddTween(pill, "",
             {.type = engine::TweenAnimationType::Scale,
              .endV3 = {1.06f, 1.06f, 1.0f},
              .duration = 0.8f,
              .ease = engine::Ease::InOutSine,
              .autoPlay = true,
              .loops = -1,
              .loopType = engine::LoopType::Yoyo});
    engine::GameObject* start = Node("StartText", pill);
    Stretch(start);
    AddLocalLabel(start, "Local_Title_Start", 44.0f, Tint::white);

    engine::GameObject* touch = Node("TouchArea", root);
    Stretch(touch);
    // Gives the button a surface to be touched on without drawing an image over the screen.
    touch->AddComponent<engine::TouchArea>();
    engine::Button* button = AddButton(touch);
    // This node has no picture for a press effect to change, so the button's transition is turned
    // off.
    button->transition = engine::Button::Transition::None;
    button->onClick.AddListener(engine::BindWeak(screen, &TitleUI::OnClickBtnGameStart));
    return root;
}

}  // namespace Content::UI
