// The shop's templates: the shop (kind tabs over a five-to-a-row grid of
// decorations with their prices) and its detail popup (picture, name, effect
// and the buy button).
#include "content/templates/ScreenBuild.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/UISkin.h"
#include "content/ui/ListLook.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/Common/NormalLockOnOffUI.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Shop/ShopDetailUI.h"
#include "game/UI/Shop/ShopUI.h"
#include "game/UI/Shop/ShopUI_Slot.h"

namespace Content::UI {
namespace {

// A coin: a gold disc with a darker rim.
void AddCoin(engine::GameObject* parent, engine::Vec2 pos, float side) {
    // The face is a child of the rim, so both move as one. At 0.72 of the side, a 22 unit coin has
    // a face of 15.84 and a rim about 3 wide; a 40 unit coin has 28.8 and 5.6.
    engine::GameObject* rim = Node("Coin", parent);
    Place(rim, pos, {side, side});
    AddImage(rim, CircleSprite(), engine::Color::FromBytes(214, 150, 30));
    engine::GameObject* face = Node("Face", rim);
    Place(face, {0.0f, 0.0f}, {side * 0.72f, side * 0.72f});
    AddImage(face, CircleSprite(), engine::Color::FromBytes(255, 206, 84));
}

// Builds one cell and wires two components on it: the slot holds the price, the shortage mark and
// the owned badge, while the look holds the picture, the veil and the empty cover. The order of
// the children matters, since each later one is drawn over those before it.
ShopUI_Slot* BuildShopCell(engine::GameObject* row, int index, float x) {
    engine::GameObject* cell =
        BuildButton(row->transform(), kCellSize, "", Tint::peach, DefaultButtonSounds());
    cell->name = "Cell" + std::to_string(index);
    Place(cell, {x, 0.0f}, kCellSize);
    auto* slot = cell->AddComponent<ShopUI_Slot>();
    slot->rectTransform = engine::Ref<engine::RectTransform>(cell->rectTransform());
    auto* look = cell->AddComponent<NormalLockOnOffUI>();
    slot->lockOnOffUI = engine::Ref<NormalLockOnOffUI>(look);

    engine::GameObject* icon = Node("Icon", cell);
    Place(icon, {0.0f, 16.0f}, {100.0f, 100.0f});
    engine::Image* picture = AddImage(icon, nullptr, Tint::white);
    // The sprite is not known yet, and decorations may differ in proportions; this fits each into
    // the 100 unit square without stretching it.
    picture->preserveAspect = true;
    look->icons.push_back(engine::Ref<engine::Image>(picture));

    engine::GameObject* pill = Node("Price", cell);
    // The pill's top is at -54 + 19 = -35 and the picture's bottom at 16 - 50 = -34, so the two do
    // not overlap.
    Place(pill, {0.0f, -54.0f}, {110.0f, 38.0f});
    AddImage(pill, RoundedSprite(), Tint::pricePill);
    AddCoin(pill, {-40.0f, 0.0f}, 22.0f);
    // Short of gold: the coin goes dull, a sign that does not rest on the price's red.
    engine::GameObject* dull = Node("Short", pill);
    // Same centre as the coin and 2 units wider, so no bright rim shows around it. It must be made
    // after the coin to cover it.
    Place(dull, {-40.0f, 0.0f}, {24.0f, 24.0f});
    AddImage(dull, CircleSprite(), engine::Color::FromBytes(22, 15, 11, 190));
    // A cell starts as affordable; the mark appears only once something activates shortObj.
    dull->SetActive(false);
    slot->shortObj = engine::Ref<engine::GameObject>(dull);
    engine::GameObject* gold = Node("Gold", pill);
    Place(gold, {11.0f, 0.0f}, {86.0f, 36.0f});
    slot->goldText = engine::Ref<engine::Text>(AddLabel(gold, "", 22.0f, Tint::white, kFontNumbers));

    // Translucent white, so the picture stays recognisable under it. Unlike the badge, it is
    // switched through the look's lockObj.
    engine::GameObject* veil = Node("Owned", cell);
    Stretch(veil);
    AddImage(veil, RoundedSprite(), engine::Color::FromBytes(255, 255, 255, 150));
    look->lockObj = engine::Ref<engine::GameObject>(veil);

    engine::GameObject* badge = Node("OwnedBadge", cell);
    // Centred on the price pill and slightly larger, 118 by 40 against 110 by 38, so it hides the
    // price completely. Being made after the veil, it keeps its full colour.
    Place(badge, {0.0f, -54.0f}, {118.0f, 40.0f});
    AddImage(badge, RoundedSprite(), Tint::buttonMint);
    engine::GameObject* badgeText = Node("Text", badge);
    Stretch(badgeText);
    AddLocalLabel(badgeText, "Local_UI_Owned", 22.0f, Tint::white);
    slot->completeObj = engine::Ref<engine::GameObject>(badge);

    // Drawn last: the empty cell covers the picture and the price.
    engine::GameObject* empty = Node("Empty", cell);
    Stretch(empty);
    AddImage(empty, RoundedSprite(), Tint::cream);
    look->offObj = engine::Ref<engine::GameObject>(empty);

    // Each cell reports to its own slot, so the click needs no index.
    cell->GetComponent<engine::Button>()->onClick.AddListener(
        engine::BindWeak(slot, &ShopUI_Slot::OnClickBtnSlot));
    return slot;
}

}  // namespace

engine::GameObject* BuildShopUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("ShopUI", true);
    auto* screen = root->AddComponent<ShopUI>();
    engine::GameObject* card =
        BuildPopupCard(root, screen, {0.0f, -30.0f}, {680.0f, 1080.0f}, "Local_UI_Shop_Title");
    // The cast makes the pointer's class match the one that &UIBase::Close names.
    BuildCloseButton(card)->onClick.AddListener(
        engine::BindWeak(static_cast<UIBase*>(screen), &UIBase::Close));

    // The position in this array is the category number: it picks the tab's place, its entry in
    // categoryOnOffUI and the argument of OnClickBtnCategory. Reordering the keys alone would put
    // labels on the wrong categories.
    const char* tabKeys[3] = {"Local_Deco_Tomb", "Local_Deco_Theme", "Local_Deco_Object"};
    for (int i = 0; i < 3; ++i) {
        // The temporary string behind c_str() lives until BuildTab returns, and the node's name is
        // set within that call. The tabs' centres fall at -205, 0 and 205, which leaves 15 units
        // between tabs 190 wide.
        NormalOnOffUI* tab =
            BuildTab(card, ("Tab" + std::to_string(i)).c_str(),
                     {-205.0f + 205.0f * static_cast<float>(i), 400.0f}, {190.0f, 76.0f}, tabKeys[i]);
        screen->categoryOnOffUI.push_back(engine::Ref<NormalOnOffUI>(tab));
        // The index is captured by value because the loop variable is gone by the time a tab is
        // clicked.
        tab->GetComponent<engine::Button>()->onClick.AddListener(
            engine::WeakCallback<>::Bind(screen, [i](ShopUI& shop) { shop.OnClickBtnCategory(i); }));
    }

    // Only this one row is built here; it is handed to BuildScrollList as the pattern for the
    // list's rows, so a change to a cell belongs in BuildShopCell.
    engine::GameObject* rowTemplate = Node("Row", card);
    rowTemplate->rectTransform()->SetSizeDelta(kRowSize);
    auto* row = rowTemplate->AddComponent<ShopUI_SlotList>();
    row->rectTransform = engine::Ref<engine::RectTransform>(rowTemplate->rectTransform());
    // Slots are stored from left to right. The five cells use 560 of the row's 600 units, leaving
    // six gaps of about 6.67, so the centres run from about -237.3 to 237.3.
    for (int i = 0; i < kCellsPerRow; ++i)
        row->slots.push_back(engine::Ref<ShopUI_Slot>(BuildShopCell(rowTemplate, i, CellX(i))));
    VerticalInfiniteScroll* list =
        BuildScrollList(card->transform(), {.size = {632.0f, 860.0f}}, rowTemplate);
    // Repeats the size given to BuildScrollList, so change both together. The 632 width leaves 16
    // units on each side of a 600 wide row.
    Place(list->gameObject(), {0.0f, -60.0f}, {632.0f, 860.0f});
    screen->verticalInfiniteScroll = engine::Ref<VerticalInfiniteScroll>(list);

    // Under the first row (the tombs fill one), clear of the tabs above it.
    Hint hint = BuildHint(root, "TutorialShop", "Local_Hint_Shop_Pick", {.bubbleOffset = {200.0f, -150.0f}});
    // The hint hangs on the root and is made after the card, so it is drawn over the list. The
    // screen keeps both parts: the object to show or hide, the pointer to move.
    screen->tutorialShopObj = engine::Ref<engine::GameObject>(hint.object);
    screen->tutorialShopTouchRt = engine::Ref<engine::RectTransform>(hint.pointer);
    return root;
}

engine::GameObject* BuildShopDetailUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("ShopDetailUI", true);
    auto* screen = root->AddComponent<ShopDetailUI>();
    engine::GameObject* card = BuildPopupCard(root, screen, {0.0f, 0.0f}, {600.0f, 800.0f}, "");
    BuildCloseButton(card)->onClick.AddListener(
        engine::BindWeak(static_cast<UIBase*>(screen), &UIBase::Close));

    // The parts are stacked down the card without overlapping: the disc covers y 20 to 320, the
    // name -60 to 20, the description -180 to -60 and the button -355 to -245. Making one taller
    // means moving its neighbours.
    engine::GameObject* disc = Node("IconBack", card);
    Place(disc, {0.0f, 170.0f}, {300.0f, 300.0f});
    AddImage(disc, CircleSprite(), Tint::cream);
    engine::GameObject* icon = Node("Icon", disc);
    Place(icon, {0.0f, 0.0f}, {250.0f, 250.0f});
    engine::Image* picture = AddImage(icon, nullptr, Tint::white);
    picture->preserveAspect = true;
    screen->icon = engine::Ref<engine::Image>(picture);

    engine::GameObject* name = Node("Name", card);
    Place(name, {0.0f, -20.0f}, {540.0f, 80.0f});
    // Name and description depend on the item, so they are plain labels left blank and reached
    // through the screen's references, not labels tied to a fixed key.
    screen->nameText = engine::Ref<engine::Text>(AddLabel(name, "", 44.0f, Tint::brown));
    engine::GameObject* desc = Node("Desc", card);
    Place(desc, {0.0f, -120.0f}, {520.0f, 120.0f});
    UIText* descLabel = AddLabel(desc, "", 30.0f, Tint::brown);
    screen->descText = engine::Ref<engine::Text>(descLabel);

    // The empty key leaves the standard centred label blank, because this button shows a word, a
    // coin and a price side by side.
    engine::Button* buy =
        BuildLabelButton(card, "BuyButton", {0.0f, -300.0f}, {340.0f, 110.0f}, Tint::buttonOrange, "");
    auto* buyLook = buy->gameObject()->AddComponent<NormalOnOffUI>();
    // Made before the word, the coin and the price, so the grey covers the orange button while
    // those three stay visible on top.
    engine::GameObject* off = Node("Off", buy->gameObject());
    Stretch(off);
    AddImage(off, RoundedSprite(), Tint::buttonGrey);
    buyLook->offObj = engine::Ref<engine::GameObject>(off);
    engine::GameObject* buyText = Node("BuyText", buy->gameObject());
    Place(buyText, {-80.0f, 0.0f}, {150.0f, 80.0f});
    AddLocalLabel(buyText, "Local_Btn_Buy", 36.0f, Tint::white);
    AddCoin(buy->gameObject(), {30.0f, 0.0f}, 40.0f);
    engine::GameObject* price = Node("Price", buy->gameObject());
    Place(price, {100.0f, 0.0f}, {130.0f, 80.0f});
    // The price belongs to the on/off widget's texts, and the screen reaches it through
    // buyOnOffUI.
    buyLook->texts.push_back(
        engine::Ref<engine::Text>(AddLabel(price, "", 36.0f, Tint::white, kFontNumbers)));
    buy->onClick.AddListener(engine::BindWeak(screen, &ShopDetailUI::OnClickBtnBuy));
    screen->buyOnOffUI = engine::Ref<NormalOnOffUI>(buyLook);

    // Under the button: the effect and the price it speaks of stay in sight.
    Hint hint = BuildHint(root, "TutorialBuy", "Local_Hint_Shop_Buy", {.bubbleOffset = {0.0f, -135.0f}});
    // Made on the root after the card, so the paw and bubble are drawn over the buy button they
    // point at.
    screen->tutorialObj = engine::Ref<engine::GameObject>(hint.object);
    screen->tutorialTouchRt = engine::Ref<engine::RectTransform>(hint.pointer);
    return root;
}

}  // namespace Content::UI
