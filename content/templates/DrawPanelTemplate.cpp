// The HUD's draw panel: three card slots over the map, the fish gauge toward
// the next cat with its "+N" label, the energy bar, the X1/X5 and draw buttons,
// and the summon's backdrop and effects.
#include "content/sound/SoundContent.h"
#include "content/templates/HudLook.h"
#include "content/templates/HudTemplates.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Slider.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "game/UI/Common/MenuUI_DrawCardSlot.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {
namespace {

// Builds the card-drawing part of the HUD in two steps that fill one MenuUI_Draw component.
// BuildDrawPanel comes first: it creates the component with its card slots, gauges and multiplier
// button, and returns it. BuildSummonLayer takes that pointer and adds the summon's backdrop and
// effects in a layer of its own, so it has to be called after the HUD's buttons to lie above them.
// Positions use two origins: cards and their effects are placed from the centre, the gauges and
// the button from the bottom edge through kBottom.
constexpr engine::Vec2 kBottom{0.5f, 0.0f};
constexpr engine::Vec2 kDrawButtonPos{0.0f, 250.0f};
constexpr engine::Vec2 kCardSize{176.0f, 246.0f};

engine::Ref<Tavo::Sound::AudioEvent> Sound(std::string_view address) {
    return engine::Ref<Tavo::Sound::AudioEvent>(LoadSoundEvent(address));
}

// The slot node marks where a card rests, while the Card child holds all that is seen. The
// component gets the child's rect and CanvasGroup, so a card can move and fade without the slot
// losing its place.
MenuUI_DrawCardSlot* BuildSlot(engine::GameObject* parent, int index, engine::GameObject* startTarget) {
    engine::GameObject* slot = Node(("CardSlot" + std::to_string(index)).c_str(), parent);
    // Index 1 is the middle card: indexes 0, 1 and 2 give x -200, 0 and 200. With cards 176 wide,
    // 24 units stay between neighbours.
    Place(slot, {static_cast<float>(index - 1) * 200.0f, 40.0f}, kCardSize);
    auto* s = slot->AddComponent<MenuUI_DrawCardSlot>();
    engine::GameObject* card = Node("Card", slot);
    Stretch(card);
    s->rectTransform = engine::Ref<engine::RectTransform>(card->rectTransform());
    s->startTargetRt = engine::Ref<engine::RectTransform>(startTarget->rectTransform());
    s->canvasGroup = engine::Ref<engine::CanvasGroup>(card->AddComponent<engine::CanvasGroup>());

    engine::GameObject* effect = Node("Glow", card);
    // The glow reaches 22 units past the card on each side. It is the first child, so the faces
    // cover its middle and only the edge shows.
    Place(effect, {0.0f, 0.0f}, {kCardSize.x + 44.0f, kCardSize.y + 44.0f});
    AddImage(effect, RoundedSprite(), HudTint::glow);
    AddPulse(effect, 1.06f, 0.5f);
    s->normalEffectObj = engine::Ref<engine::GameObject>(effect);

    engine::GameObject* normal = Node("Normal", card);
    Stretch(normal);
    // The normal face's image is kept in normalIcon, so its picture can be changed later; the
    // fever face below keeps no such reference and stays with card_2001.
    s->normalIcon = engine::Ref<engine::Image>(AddAtlasImage(normal, "Card", "card_1001"));
    s->normalObj = engine::Ref<engine::GameObject>(normal);
    engine::GameObject* fever = Node("Fever", card);
    Stretch(fever);
    AddAtlasImage(fever, "Card", "card_2001");
    // A light sweeps across the face of each card as it lands, then every few seconds.
    for (engine::GameObject* face : {normal, fever}) {
        auto* shine = face->AddComponent<engine::Shine>();
        // Off on enable, so the sweep has to be started through shinys, where index 0 is the
        // normal face and 1 the fever face.
        shine->playOnEnable = false;
        shine->interval = 3.0f;
        s->shinys.push_back(engine::Ref<engine::Shine>(shine));
    }
    s->feverObj = engine::Ref<engine::GameObject>(fever);
    s->cardDrawSound = Sound(Content::Sound::kCardFlip);
    // Switched off last, once the parts are in place; a slot stays unseen until it is activated.
    slot->SetActive(false);
    return s;
}

}  // namespace

MenuUI_Draw* BuildDrawPanel(engine::GameObject* root) {
    engine::GameObject* panel = Node("Draw", root);
    Stretch(panel);
    auto* draw = panel->AddComponent<MenuUI_Draw>();
    draw->getFishSound = Sound(Content::Sound::kFishGain);
    draw->gagueSound = Sound(Content::Sound::kGauge);

    // Behind the cards while a draw runs; it takes no touch, so the HUD's buttons stay usable.
    engine::GameObject* dim = Node("DrawDim", panel);
    // First child of the panel, so the cards, the gauges and the button are drawn over the
    // dimming.
    Stretch(dim);
    AddImage(dim, nullptr, engine::Color::FromBytes(40, 26, 18, 110));
    draw->drawBlackBgObj = engine::Ref<engine::GameObject>(dim);

    engine::GameObject* match = Node("MatchEffect", panel);
    // Shares the cards' centre line at y 40 and is added before them, so it shows as a border: the
    // three cards take 576 by 246 units, leaving 52 at each side and 37 above and below.
    Place(match, {0.0f, 40.0f}, {680.0f, 320.0f});
    AddImage(match, RoundedSprite(), engine::Color::FromBytes(255, 214, 90, 150));
    AddPulse(match, 1.04f, 0.35f);
    draw->cardMatchffectObj = engine::Ref<engine::GameObject>(match);

    engine::GameObject* startTarget = Node("CardStart", panel);
    // A marker without a picture: only its rect is used, as the common starting point of the three
    // cards. It must exist before the slots, which take its rect as they are built.
    Place(startTarget, kBottom, kDrawButtonPos, {10.0f, 10.0f});
    engine::GameObject* slots = Node("Slots", panel);
    Stretch(slots);
    for (int i = 0; i < 3; ++i) draw->drawCardSlots.emplace_back(BuildSlot(slots, i, startTarget));

    // Its lower edge is at y 162 and the cards' upper edge at 163, so it sits right on top of the
    // row.
    engine::GameObject* dbl =
        Pill(panel, "Double", {0.5f, 0.5f}, {0.0f, 210.0f}, {300.0f, 96.0f}, HudTint::fever);
    AddPulse(dbl, 1.1f, 0.25f);
    engine::GameObject* dblText = Node("Label", dbl);
    Stretch(dblText);
    AddKeyLabel(dblText, "Local_Hud_Double", 50.0f, Tint::white);
    draw->doubleObj = engine::Ref<engine::GameObject>(dbl);

    // The fish gauge toward the next cat.
    engine::GameObject* gauge =
        Pill(panel, "FishGauge", kBottom, {0.0f, 440.0f}, {560.0f, 60.0f}, Tint::gaugeBack);
    engine::GameObject* fill = Node("Fill", gauge);
    // 12 units smaller than the pill in both directions, which leaves an even border of 6.
    Place(fill, {0.0f, 0.0f}, {548.0f, 48.0f});
    engine::Image* fillImage = AddImage(fill, RoundedSprite(), HudTint::fishFill);
    // A filled image is cut off at fillAmount instead of being resized, so the rounded left end
    // keeps its shape. At 0.25, 137 of the 548 units show, counted from the left.
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
    fillImage->fillAmount = 0.0f;
    draw->expFill = engine::Ref<engine::Image>(fillImage);
    engine::GameObject* expText = Node("Text", gauge);
    Stretch(expText);
    draw->expText = engine::Ref<engine::Text>(AddNumberLabel(expText, "0/0", 32.0f, HudTint::onFill));
    engine::GameObject* fishIcon = Node("FishIcon", gauge);
    // Anchored to the middle of the gauge's left end, so half of the icon hangs outside. At 84
    // units it is also taller than the 60 unit pill.
    Place(fishIcon, {0.0f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f});
    AddAtlasImage(fishIcon, "Card", "ic_fish");
    // Anchored to the gauge's top left corner, with its lower edge 2 units above the pill. The
    // "+N" label uses the same band at the right, so the two do not meet.
    engine::GameObject* nextCat =
        Pill(gauge, "NextCat", {0.0f, 1.0f}, {96.0f, 20.0f}, {150.0f, 36.0f}, HudTint::pill);
    engine::GameObject* nextCatText = Node("Label", nextCat);
    Stretch(nextCatText);
    AddKeyLabel(nextCatText, "Local_Hud_NextCat", 22.0f, Tint::white);

    engine::GameObject* plus =
        Pill(panel, "AddFish", kBottom, {230.0f, 500.0f}, {150.0f, 56.0f}, HudTint::pill);
    // Both the rect and the CanvasGroup are handed over, so the label can be moved and faded as a
    // whole, pill and text together.
    draw->addFishCountRt = engine::Ref<engine::RectTransform>(plus->rectTransform());
    draw->addFishCountCanvasGroup =
        engine::Ref<engine::CanvasGroup>(plus->AddComponent<engine::CanvasGroup>());
    engine::GameObject* plusText = Node("Text", plus);
    Stretch(plusText);
    draw->addFishCountText = engine::Ref<engine::Text>(AddNumberLabel(plusText, "+0", 34.0f, Tint::white));

    // The energy bar.
    engine::GameObject* energy =
        Pill(panel, "Energy", kBottom, {-70.0f, 360.0f}, {420.0f, 40.0f}, Tint::gaugeBack);
    auto* slider = energy->AddComponent<engine::Slider>();
    engine::GameObject* area = Node("FillArea", energy);
    // The fill is stretched inside this area and not the pill itself, so a full bar still stops 6
    // units short of each end.
    Place(area, {0.0f, 0.0f}, {408.0f, 30.0f});
    engine::GameObject* energyFill = Node("Fill", area);
    Stretch(energyFill);
    AddImage(energyFill, RoundedSprite(), HudTint::energyFill);
    slider->fillRect = engine::Ref<engine::RectTransform>(energyFill->rectTransform());
    // The slider only displays the energy; the player must not be able to drag it.
    slider->interactable = false;
    draw->drawCountSlider = engine::Ref<engine::Slider>(slider);
    engine::GameObject* energyText = Node("Text", energy);
    Stretch(energyText);
    draw->drawCountText =
        engine::Ref<engine::Text>(AddNumberLabel(energyText, "0/0", 26.0f, HudTint::onFill));
    // Centred 10 units left of the bar's end and 120 wide, so it covers the first 50 units of the
    // bar.
    engine::GameObject* energyLabel =
        Pill(energy, "Label", {0.0f, 0.5f}, {-10.0f, 0.0f}, {120.0f, 40.0f}, HudTint::pill);
    engine::GameObject* energyLabelText = Node("Text", energyLabel);
    Stretch(energyLabelText);
    AddKeyLabel(energyLabelText, "Local_Hud_Energy", 22.0f, Tint::white);

    // On the price pills' near-black: its label turns red when the energy is short, and pure red
    // reads on nothing lighter (2.5:1 on the HUD's cocoa pill).
    engine::Button* mag = RoundButton(panel, "Magnification", kBottom, {250.0f, 250.0f}, {130.0f, 100.0f},
                                      Tint::pricePill, nullptr, 0.0f, Tint::white);
    // The button is made without an icon, and its label is added by hand because the component
    // needs the Text to change it from "X1".
    engine::GameObject* magText = Node("Label", mag->gameObject());
    Stretch(magText);
    draw->magnificationText = engine::Ref<engine::Text>(AddNumberLabel(magText, "X1", 44.0f, Tint::white));
    mag->onClick.AddListener(engine::BindWeak(draw, &MenuUI_Draw::OnClickBtnMagnification));

    return draw;
}

// Needs the component returned by BuildDrawPanel and writes its four summon fields; draw is used
// without a null check.
void BuildSummonLayer(engine::GameObject* root, MenuUI_Draw* draw) {
    // Above the HUD's buttons: a backdrop with its line, a glow at the fish gauge, a spark that
    // travels to the centre, a burst where the cat comes.
    engine::GameObject* layer = Node("Summon", root);
    Stretch(layer);
    engine::GameObject* catDim = Node("SummonDim", layer);
    Stretch(catDim);
    // The extra true is missing on DrawDim, which lets touches through; this backdrop lies over
    // the HUD's buttons.
    AddImage(catDim, nullptr, Tint::dim, true);
    // A child of the backdrop, so the line appears and goes with it.
    engine::GameObject* summonText = Node("Text", catDim);
    // High over the middle, where neither the glow at the fish gauge, nor the
    // spark on its way, nor the burst where the cat comes is drawn over it.
    Place(summonText, {0.0f, 330.0f}, {640.0f, 80.0f});
    AddKeyLabel(summonText, "Local_Summon_Text", 40.0f, Tint::white);
    draw->catDrawBlackBgObj = engine::Ref<engine::GameObject>(catDim);
    engine::GameObject* start = Node("SummonStart", layer);
    // The same anchor and height as the fish gauge, so the glow is centred on it; if the gauge
    // moves, this has to move too.
    Place(start, kBottom, {0.0f, 440.0f}, {200.0f, 200.0f});
    AddImage(start, CircleSprite(), HudTint::glow);
    AddPulse(start, 1.25f, 0.3f);
    start->SetActive(false);
    draw->catStartEffectObj = engine::Ref<engine::GameObject>(start);
    engine::GameObject* move = Node("SummonMove", layer);
    Place(move, {0.0f, 0.0f}, {120.0f, 120.0f});
    AddImage(move, CircleSprite(), engine::Color::FromBytes(255, 255, 255, 230));
    AddPulse(move, 1.4f, 0.2f);
    draw->catMoveEffectObj = engine::Ref<engine::GameObject>(move);
    engine::GameObject* end = Node("SummonEnd", layer);
    // The burst reaches 210 units from the centre at full size, well below the text, whose lower
    // edge is at 290.
    Place(end, {0.0f, 0.0f}, {420.0f, 420.0f});
    AddImage(end, CircleSprite(), HudTint::glow);
    // With isFrom set, endV3 is the starting scale: the burst grows from 84 to 420 units in 0.4
    // seconds, and OutBack carries it a little past full size before it settles.
    AddTween(end, "",
             {.type = engine::TweenAnimationType::Scale,
              .endV3 = {0.2f, 0.2f, 1.0f},
              .duration = 0.4f,
              .ease = engine::Ease::OutBack,
              .isFrom = true,
              .autoPlay = true});
    draw->catEndEffectObj = engine::Ref<engine::GameObject>(end);
}

}  // namespace Content::UI
