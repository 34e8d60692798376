// The main HUD: the goods bar and the energy countdown at the top, the draw
// panel, the fever banner, the four screen buttons along the bottom with the
// collection mark, and the tutorial hints (which take no touch, so a hint that
// stays up never blocks play).
#include "content/templates/HudLook.h"
#include "content/templates/HudTemplates.h"
#include "content/templates/ScreenBuild.h"
#include "content/templates/UITemplates.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/MenuUI_DecoGoodsInfo.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {
namespace {

constexpr engine::Vec2 kTop{0.5f, 1.0f};
constexpr engine::Vec2 kBottom{0.5f, 0.0f};
constexpr engine::Vec2 kDrawButtonPos{0.0f, 250.0f};
// The four screen buttons along the bottom, left to right.
constexpr engine::Vec2 ScreenButtonPos(int i) {
    return {-258.0f + 172.0f * static_cast<float>(i), 96.0f};
}

// One counter of the goods bar: an icon and a bold number. Returns the icon's object.
engine::GameObject* Counter(engine::GameObject* bar, const char* name, float x,
                            engine::Ref<engine::Text>& text) {
    // The number label is written to the caller's reference, while the icon node comes back
    // without an image, because each counter uses a different kind of art. The caller must add it.
    engine::GameObject* slot = Node(name, bar);
    Place(slot, {0.0f, 0.5f}, {x, 0.0f}, {200.0f, 80.0f});
    engine::GameObject* icon = Node("Icon", slot);
    Place(icon, {0.0f, 0.5f}, {36.0f, 0.0f}, {64.0f, 64.0f});
    engine::GameObject* label = Node("Count", slot);
    Place(label, {0.0f, 0.5f}, {136.0f, 0.0f}, {128.0f, 60.0f});
    text = engine::Ref<engine::Text>(
        AddNumberLabel(label, "0", 34.0f, Tint::brown, engine::TextAnchor::MiddleLeft));
    return icon;
}

// A hint on one of the HUD's controls (at pos from the bottom centre): the
// tutorial's paw and ring on the control, its bubble at an offset from there.
engine::GameObject* HudHint(engine::GameObject* root, const char* name, engine::Vec2 pos, const char* key,
                            const HintPlace& place) {
    Hint hint = BuildHint(root, name, key, place);
    Place(hint.pointer->gameObject(), kBottom, pos, {1.0f, 1.0f});
    return hint.object;
}

}  // namespace

engine::GameObject* BuildMenuUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("MenuUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<MenuUI>();
    // Stored as a menu, not a popup: the back key must never close the HUD.
    screen->openType = UIOpenType::Menu;

    // The goods bar.
    engine::GameObject* bar = Pill(root, "GoodsBar", kTop, {0.0f, -76.0f}, {680.0f, 104.0f}, Tint::cream);
    AddShadow(bar, engine::Color::FromBytes(150, 90, 50, 70), {0.0f, -5.0f});
    auto* goods = bar->AddComponent<MenuUI_DecoGoodsInfo>();
    engine::GameObject* catIcon = Counter(bar, "Cats", 110.0f, goods->catDrawCountText);
    AddImage(catIcon, CatFaceSprite(), Tint::white);
    engine::GameObject* coin = Counter(bar, "Gold", 340.0f, goods->goldCountText);
    AddGoldCoin(coin, 34.0f);
    engine::GameObject* shield = Counter(bar, "Shields", 570.0f, goods->defCountText);
    AddAtlasImage(shield, "Card", "cat_shield");
    screen->decoGoodsInfo = engine::Ref<MenuUI_DecoGoodsInfo>(goods);

    // The energy countdown (fixed English sentence, bold Latin face).
    engine::GameObject* timer =
        Pill(root, "EnergyTimer", kTop, {0.0f, -160.0f}, {330.0f, 48.0f}, HudTint::pill);
    engine::GameObject* timerText = Node("Text", timer);
    Stretch(timerText);
    screen->drawCountRemainTimeText =
        engine::Ref<engine::Text>(AddNumberLabel(timerText, "", 26.0f, Tint::white));
    screen->drawCountRemainTimeObj = engine::Ref<engine::GameObject>(timer);

    // The fever banner.
    engine::GameObject* fever =
        Pill(root, "FeverBanner", kTop, {0.0f, -240.0f}, {420.0f, 96.0f}, HudTint::fever);
    AddPulse(fever, 1.08f, 0.3f);
    engine::GameObject* feverText = Node("Text", fever);
    Stretch(feverText);
    AddKeyLabel(feverText, "Local_UI_Fever", 54.0f, Tint::white);
    screen->feverObjs.emplace_back(fever);

    MenuUI_Draw* draw = BuildDrawPanel(root);
    screen->draw = engine::Ref<MenuUI_Draw>(draw);
    screen->rewardEndTagetDic[RewardAnimaitonCategory::Gauge] =
        engine::Ref<engine::Transform>(draw->gameObject()->transform()->Find("FishGauge/FishIcon"));
    screen->rewardEndTagetDic[RewardAnimaitonCategory::Def] =
        engine::Ref<engine::Transform>(shield->transform());
    screen->rewardEndTagetDic[RewardAnimaitonCategory::Gold] =
        engine::Ref<engine::Transform>(coin->transform());

    // The draw button: its label gives way to the fever's while fever runs.
    engine::Button* drawButton = RoundButton(root, "DrawButton", kBottom, kDrawButtonPos, {300.0f, 110.0f},
                                             Tint::buttonOrange, nullptr, 0.0f, Tint::white);
    drawButton->onClick.AddListener(engine::BindWeak(draw, &MenuUI_Draw::OnClickBtnDraw));
    engine::GameObject* drawLabel = Node("Label", drawButton->gameObject());
    Stretch(drawLabel);
    AddKeyLabel(drawLabel, "Local_Btn_Draw", 46.0f, Tint::white);
    screen->feverHideObjs.emplace_back(drawLabel);
    engine::GameObject* drawFever = Node("FeverLabel", drawButton->gameObject());
    Stretch(drawFever);
    AddKeyLabel(drawFever, "Local_UI_Fever", 46.0f, Tint::white);
    screen->feverObjs.emplace_back(drawFever);

    // The four screen buttons.
    struct Entry {
        const char* name;
        const char* key;
        void (MenuUI::*onClick)();
    };
    const Entry buttons[] = {
        {"InventoryButton", "Local_Btn_Inventory", &MenuUI::OnClickBtnInventoryUI},
        {"ShopButton", "Local_Btn_Shop", &MenuUI::OnClickBtnShopUI},
        {"CollectionButton", "Local_Btn_Collection", &MenuUI::OnClickBtnCatCollectionUI},
        {"DecoInventoryButton", "Local_Btn_DecoInventory", &MenuUI::OnClickBtnDecoInvenUI}};
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = RoundButton(root, buttons[i].name, kBottom, ScreenButtonPos(i), {160.0f, 104.0f},
                                        Tint::peach, buttons[i].key, 28.0f, Tint::brown);
        b->onClick.AddListener(engine::BindWeak(screen, buttons[i].onClick));
    }
    engine::GameObject* alarm = Node("CollectionAlarm", root);
    Place(alarm, kBottom, {144.0f, 140.0f}, {40.0f, 40.0f});
    AddImage(alarm, CircleSprite(), HudTint::alarm);
    AddPulse(alarm, 1.15f, 0.4f);
    engine::GameObject* alarmMark = Node("Mark", alarm);
    Stretch(alarmMark);
    AddNumberLabel(alarmMark, "!", 30.0f, Tint::white);
    screen->collectionAlarmObj = engine::Ref<engine::GameObject>(alarm);

    // The hints' bubbles keep to the free corners of the HUD: left of the draw
    // button (the draw hint, then the inventory's and the shop's, one over the
    // other, as those two may be up together) and right above the five-fold
    // button (the decoration inventory's); none covers a button or a number. The
    // paws on the bottom buttons hang below their tips, clear of those bubbles.
    constexpr engine::Vec2 kHintBubble{196.0f, 84.0f};
    screen->tutorialDrawObj = engine::Ref<engine::GameObject>(
        HudHint(root, "HintDraw", kDrawButtonPos, "Local_Hint_Draw",
                {.bubbleOffset = {-258.0f, -5.0f}, .bubbleSize = {196.0f, 150.0f}, .fontSize = 26.0f}));
    screen->tutorialInvenObj = engine::Ref<engine::GameObject>(HudHint(
        root, "HintInventory", ScreenButtonPos(0), "Local_Hint_Inven",
        {.bubbleOffset = {0.0f, 102.0f}, .bubbleSize = kHintBubble, .fontSize = 24.0f, .pawBelow = true}));
    screen->tutorialDecoShopObj = engine::Ref<engine::GameObject>(HudHint(
        root, "HintShop", ScreenButtonPos(1), "Local_Hint_DecoShop",
        {.bubbleOffset = {-172.0f, 194.0f}, .bubbleSize = kHintBubble, .fontSize = 24.0f, .pawBelow = true}));
    screen->tutorialDecoInvenObj = engine::Ref<engine::GameObject>(
        HudHint(root, "HintDecoInventory", ScreenButtonPos(3), "Local_Hint_DecoInven",
                {.bubbleOffset = {-6.0f, 260.0f},
                 .bubbleSize = {200.0f, 92.0f},
                 .fontSize = 24.0f,
                 .pawBelow = true}));
    BuildSummonLayer(root, draw);
    return root;
}

}  // namespace Content::UI
