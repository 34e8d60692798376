// The mode-loading screen's template: the warm backdrop, the cat logo bobbing,
// "Loading..." and the percent gauge.
#include "content/templates/ScreenBuild.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/UISkin.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Loading/GameLoadingUI.h"
#include "game/UI/Loading/LoadingGauge.h"

namespace Content::UI {

// Builds the screen from back to front, then links it in a chain: the screen refers to the gauge
// component, and the gauge refers to the fill image and the percent label.
engine::GameObject* BuildGameLoadingUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("GameLoadingUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<GameLoadingUI>();
    screen->openType = UIOpenType::MultiPopup;
    screen->forceTop = true;

    engine::GameObject* back = Node("Backdrop", root);
    Stretch(back);
    // The backdrop takes touches over the whole screen, so taps do not reach what lies behind
    // while a mode loads.
    AddImage(back, BackdropSprite(), Tint::white, true);
    engine::GameObject* logo = Node("Logo", root);
    Place(logo, {0.0f, 160.0f}, {280.0f, 280.0f});
    AddImage(logo, CatFaceSprite(), Tint::white);
    // The offset is relative, so the logo swings between its placed height of 160 and 176.
    AddTween(logo, "",
             {.type = engine::TweenAnimationType::AnchorPos,
              .endV3 = {0.0f, 16.0f, 0.0f},
              .duration = 0.7f,
              .ease = engine::Ease::InOutSine,
              .isRelative = true,
              .autoPlay = true,
              .loops = -1,
              .loopType = engine::LoopType::Yoyo});
    engine::GameObject* loading = Node("Loading", root);
    Place(loading, {0.0f, -70.0f}, {600.0f, 70.0f});
    AddLocalLabel(loading, "Local_UI_Loading", 40.0f, Tint::brown);

    engine::GameObject* gaugeNode = Node("Gauge", root);
    Place(gaugeNode, {0.0f, -170.0f}, {560.0f, 44.0f});
    AddImage(gaugeNode, RoundedSprite(), Tint::gaugeBack);
    auto* gauge = gaugeNode->AddComponent<LoadingGauge>();
    engine::GameObject* fillNode = Node("Fill", gaugeNode);
    Stretch(fillNode);
    engine::Image* fill = AddImage(fillNode, nullptr, Tint::buttonOrange);
    // A filled image shows only a share of itself, so progress can be drawn without resizing the
    // node, which stays stretched over the gauge's dark back.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    gauge->loadingGauge = engine::Ref<engine::Image>(fill);
    // The label is a child of the gauge and hangs 60 units below it, so moving the gauge moves the
    // percentage too.
    engine::GameObject* percent = Node("Percent", gaugeNode);
    Place(percent, {0.0f, -60.0f}, {240.0f, 56.0f});
    gauge->loadingText = engine::Ref<engine::Text>(AddLabel(percent, "", 36.0f, Tint::brown, kFontNumbers));
    screen->loadingGauge = engine::Ref<LoadingGauge>(gauge);
    return root;
}

}  // namespace Content::UI
