// The world icon layer: a full-screen layer of its own canvas that takes no
// touches, with one pool serving the three slot kinds: the production gauge over
// a cat (a gold bar in a cocoa pill that pops in and fades out), the gold pop-up
// (a coin and the amount, rising as it fades) and the sun slider.
#include "content/templates/FlyInSkin.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Common/UITweenAll.h"
#include "game/UI/World/WorldUI.h"
#include "game/UI/World/WorldUI_CatGauge.h"
#include "game/UI/World/WorldUI_CatGold.h"
#include "game/UI/World/WorldUI_SlotPool.h"
#include "game/UI/World/WorldUI_SunGauge.h"

namespace Content::UI {
namespace {

constexpr int kGaugePriority = 1;
constexpr int kGoldPriority = 2;  // pop-ups over gauges
constexpr int kSunPriority = 0;
// The icons belong to the world: under the HUD (which opens before them) and every popup.
constexpr int kWorldLayerOrder = -10;

// A pop-in show and a quick fade-out hide on the slot's group (the gauge puts
// the group back to opaque when it is handed out again).
void AddPopTweens(engine::GameObject* slotNode, engine::CanvasGroup* group) {
    // BuildCatGauge fetches this component from the slot node after the call, so it has to be
    // added to that same node.
    slotNode->AddComponent<UITweenAll>();
    // With isFrom set, the end value is the starting point: the slot grows from 0.6 to its own
    // scale. OutBack overshoots slightly before it settles, which makes the pop.
    AddTween(slotNode, "Show",
             {.type = engine::TweenAnimationType::Scale,
              .endV3 = {0.6f, 0.6f, 1.0f},
              .duration = 0.25f,
              .ease = engine::Ease::OutBack,
              .isFrom = true});
    engine::TweenAnimation* fadeOut = AddTween(
        slotNode, "Hide", {.type = engine::TweenAnimationType::Fade, .endFloat = 0.0f, .duration = 0.15f});
    // The slot node has no graphic of its own to fade. Aiming at the group fades the frame, the
    // fill and the coin together.
    fadeOut->target = engine::Ref<engine::Component>(group);
}

// A cocoa pill with a cream inside; returns the inside.
engine::GameObject* AddGaugeFrame(engine::GameObject* slotNode, engine::Vec2 size) {
    engine::GameObject* frame = Node("Frame", slotNode);
    // This is the overload without an anchor, so the zeros are an offset from the parent's centre
    // and not its lower left corner.
    Place(frame, {0.0f, 0.0f}, size);
    AddImage(frame, PillSprite(), FlyInTint::gaugeFrame);
    AddShadow(frame, engine::Color::FromBytes(60, 36, 20, 70), {0.0f, -3.0f});
    engine::GameObject* back = Node("Back", frame);
    Stretch(back);
    // Has to follow Stretch, which resets the size delta to zero. Taking 8 off each dimension
    // leaves a rim of 4 on every side: a 112 by 26 frame gets a 104 by 18 inside.
    back->rectTransform()->SetSizeDelta({-8.0f, -8.0f});
    AddImage(back, PillSprite(), Tint::gaugeBack);
    return back;
}

// The gauge animates as a whole: the slot node is both the positioned rect and the tweened one,
// and it carries the group that fades. BuildCatGold splits these roles over two nodes.
WorldUI_CatGauge* BuildCatGauge(engine::GameObject* container) {
    engine::GameObject* slotNode = Node("CatGauge", container);
    Place(slotNode, {0.0f, 0.0f}, {112.0f, 26.0f});
    auto* group = slotNode->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    auto* gauge = slotNode->AddComponent<WorldUI_CatGauge>();
    gauge->slotType = WorldUISlotType::CatGague;
    gauge->slotPriority = kGaugePriority;
    gauge->rectTransform = engine::Ref<engine::RectTransform>(slotNode->rectTransform());
    gauge->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    gauge->tweenRt = engine::Ref<engine::RectTransform>(slotNode->rectTransform());

    engine::GameObject* back = AddGaugeFrame(slotNode, {112.0f, 26.0f});
    engine::GameObject* fillNode = Node("Fill", back);
    Stretch(fillNode);
    engine::Image* fill = AddImage(fillNode, PillSprite(), FlyInTint::gaugeFill);
    // Set after AddImage, which may have chosen Sliced for a sprite with a border. A filled image
    // keeps its full rect and shows only a part of it, so at a fill amount of 0.5 the 104 wide bar
    // shows its left or right 52.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    // Starts empty, so a new slot shows no progress before the gauge sets it.
    fill->fillAmount = 0.0f;
    gauge->fill = engine::Ref<engine::Image>(fill);

    engine::GameObject* coin = Node("Coin", slotNode);
    // The bar's left end is at -56 and the coin spans -79 to -41, so the coin overlaps that end.
    // It is created after the frame and so is drawn over it.
    Place(coin, {-60.0f, 0.0f}, {38.0f, 38.0f});
    AddImage(coin, CoinSprite(), Tint::white);

    AddPopTweens(slotNode, group);
    // Only valid after AddPopTweens, which adds the component; earlier the lookup would find
    // nothing.
    gauge->_tweens = engine::Ref<UITweenAll>(slotNode->GetComponent<UITweenAll>());
    return gauge;
}

WorldUI_CatGold* BuildCatGold(engine::GameObject* container) {
    engine::GameObject* slotNode = Node("CatGold", container);
    Place(slotNode, {0.0f, 0.0f}, {220.0f, 60.0f});
    auto* gold = slotNode->AddComponent<WorldUI_CatGold>();
    gold->slotType = WorldUISlotType::CatGold;
    gold->slotPriority = kGoldPriority;
    gold->rectTransform = engine::Ref<engine::RectTransform>(slotNode->rectTransform());
    gold->_positionWorldOffsetY = 0.4f;  // above the gauge on the same cat

    engine::GameObject* rise = Node("Rise", slotNode);
    Stretch(rise);
    auto* group = rise->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    gold->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    gold->tweenRt = engine::Ref<engine::RectTransform>(rise->rectTransform());

    engine::GameObject* coin = Node("Coin", rise);
    Place(coin, {-56.0f, 0.0f}, {48.0f, 48.0f});
    AddImage(coin, CoinSprite(), Tint::white);
    engine::GameObject* amount = Node("GoldText", rise);
    Place(amount, {50.0f, 0.0f}, {150.0f, 56.0f});  // left-aligned, just right of the coin
    UIText* text =
        AddLabel(amount, "0", 38.0f, FlyInTint::goldText, kFontNumbers, engine::TextAnchor::MiddleLeft);
    // Gold on the grass reads only by its ring: a cocoa outline all round, over a soft drop.
    AddShadow(amount, engine::Color::FromBytes(60, 36, 20, 90), {0.0f, -4.0f});
    auto* outline = amount->AddComponent<engine::Outline>();
    outline->effectColor = FlyInTint::goldOutline;
    outline->effectDistance = {2.5f, 2.5f};
    gold->goldText = engine::Ref<engine::Text>(text);
    return gold;
}

// Shares the frame with the cat gauge but has no pop tweens and no coin. At a height of 22 the
// inside is 104 by 14.
WorldUI_SunGauge* BuildSunGauge(engine::GameObject* container) {
    engine::GameObject* slotNode = Node("SunGauge", container);
    Place(slotNode, {0.0f, 0.0f}, {112.0f, 22.0f});
    auto* group = slotNode->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    auto* sun = slotNode->AddComponent<WorldUI_SunGauge>();
    sun->slotType = WorldUISlotType::SunGague;
    sun->slotPriority = kSunPriority;
    sun->rectTransform = engine::Ref<engine::RectTransform>(slotNode->rectTransform());
    sun->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    sun->tweenRt = engine::Ref<engine::RectTransform>(slotNode->rectTransform());

    engine::GameObject* back = AddGaugeFrame(slotNode, {112.0f, 22.0f});
    engine::GameObject* fillNode = Node("Fill", back);
    Stretch(fillNode);
    // Unlike the cat gauge's bar, this one is not switched to Filled; its rect is handed to the
    // slider below, which drives it.
    AddImage(fillNode, PillSprite(), Tint::orange);
    auto* slider = slotNode->AddComponent<engine::Slider>();
    // The slider is display only: its value comes from code and not from dragging.
    slider->interactable = false;
    slider->fillRect = engine::Ref<engine::RectTransform>(fillNode->rectTransform());
    sun->slider = engine::Ref<engine::Slider>(slider);
    return sun;
}

}  // namespace

engine::GameObject* BuildWorldUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("WorldUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<WorldUI>();
    screen->openType = UIOpenType::Menu;  // a base screen: the back key must never close it
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kWorldLayerOrder;
    screen->_canvas = engine::Ref<engine::Canvas>(canvas);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;  // the map under the icons keeps its touches

    engine::GameObject* pools = Node("WorldPosUIPools", root);
    Stretch(pools);
    screen->worldPosUiPoolRootObj = engine::Ref<engine::GameObject>(pools);
    engine::GameObject* poolNode = Node("CatSlotPool", pools);
    Stretch(poolNode);
    auto* pool = poolNode->AddComponent<WorldUI_SlotPool>();
    pool->container = engine::Ref<engine::RectTransform>(poolNode->rectTransform());
    pool->originSlots = {engine::Ref<WorldUI_Base>(BuildCatGauge(poolNode)),
                         engine::Ref<WorldUI_Base>(BuildCatGold(poolNode)),
                         engine::Ref<WorldUI_Base>(BuildSunGauge(poolNode))};
    screen->worldPosUiPools = {engine::Ref<WorldUI_SlotPool>(pool)};
    return root;
}

}  // namespace Content::UI
