// The inventories' templates: the decoration inventory (a preview stage with the
// buff line and the apply button over kind tabs and the owned decorations), the
// cat inventory (every cat with its grade frame and the placed count) and the
// cat detail popup (the cat's own skeleton on a stage).
#include "content/templates/HudLook.h"
#include "content/templates/ScreenBuild.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/UISkin.h"
#include "content/ui/ListLook.h"
#include "content/world/CatSkeleton.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/UI/Common/NormalLockOnOffUI.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Inven/CatDetailUI.h"
#include "game/UI/Inven/DecoInventoryUI.h"
#include "game/UI/Inven/DecoInventoryUI_Slot.h"
#include "game/UI/Inven/InventoryUI.h"
#include "game/UI/Inven/InventoryUI_Slot.h"

namespace Content::UI {
namespace {

// The image starts without a sprite, and the builders here only store a reference to it on a slot
// or screen. As the aspect is preserved, size is a box to fit into: art twice as wide as high in a
// 104 by 104 box is drawn 104 by 52.
engine::Image* AddPicture(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* node = Node(name, parent);
    Place(node, pos, size);
    engine::Image* image = AddImage(node, nullptr, Tint::white);
    image->preserveAspect = true;
    return image;
}

// A small pill with the key's text: the cells' applied and placed marks.
engine::GameObject* AddBadge(engine::GameObject* parent, const char* name, engine::Vec2 pos,
                             const char* key) {
    // The badge comes back active; a cell that should start without it has to switch it off
    // itself.
    engine::GameObject* badge = Node(name, parent);
    Place(badge, pos, {108.0f, 36.0f});
    AddImage(badge, RoundedSprite(), Tint::buttonMint);
    engine::GameObject* text = Node("Text", badge);
    Stretch(text);
    AddLocalLabel(text, key, 21.0f, Tint::white);
    return badge;
}

// The selection mark: an orange veil and a check in the corner.
engine::GameObject* AddSelectMark(engine::GameObject* parent) {
    engine::GameObject* mark = Node("Select", parent);
    Stretch(mark);
    // An alpha of 70 out of 255 is about 27 percent, so the cell's picture stays visible through
    // the veil.
    AddImage(mark, RoundedSprite(), engine::Color::FromBytes(255, 150, 72, 70));
    engine::GameObject* check = Node("Check", mark);
    // Anchored to the top right corner, so the check keeps its place there if the cell size
    // changes.
    Place(check, {1.0f, 1.0f}, {-14.0f, -14.0f}, {40.0f, 40.0f});
    AddImage(check, CircleSprite(), Tint::buttonOrange);
    engine::GameObject* tick = Node("Tick", check);
    Stretch(tick);
    AddLabel(tick, "\xE2\x9C\x93", 28.0f, Tint::white, kFontNumbers);  // ✓
    return mark;
}

// Stretches a rounded sheet over the whole parent. Siblings draw in the order they are made, so a
// cover hides or tints what was added before it and leaves later children on top.
engine::GameObject* AddCover(engine::GameObject* parent, const char* name, engine::Color color) {
    engine::GameObject* cover = Node(name, parent);
    Stretch(cover);
    AddImage(cover, RoundedSprite(), color);
    return cover;
}

// Builds one cell of the decoration list, with the slot script and its look on the button's own
// object. The order of creation is the order of drawing: icon, selection mark, applied badge,
// release cover, empty cover. Moving a block changes what hides what.
DecoInventoryUI_Slot* BuildDecoCell(engine::GameObject* row, int index) {
    engine::GameObject* cell =
        BuildButton(row->transform(), kCellSize, "", Tint::peach, DefaultButtonSounds());
    cell->name = "Cell" + std::to_string(index);
    Place(cell, {CellX(index), 0.0f}, kCellSize);
    auto* slot = cell->AddComponent<DecoInventoryUI_Slot>();
    slot->rectTransform = engine::Ref<engine::RectTransform>(cell->rectTransform());
    auto* look = cell->AddComponent<NormalLockOnOffUI>();
    slot->normalLockOnOffUI = engine::Ref<NormalLockOnOffUI>(look);
    // The picture is handed to the look component's icon list, whereas the cat cell keeps its
    // pictures on the slot itself.
    look->icons.push_back(
        engine::Ref<engine::Image>(AddPicture(cell, "Icon", {0.0f, 12.0f}, {104.0f, 104.0f})));
    // The selection's veil goes under the applied badge, whose text it would pale.
    slot->selectObj = engine::Ref<engine::GameObject>(AddSelectMark(cell));
    slot->applyDecoObj =
        engine::Ref<engine::GameObject>(AddBadge(cell, "Applied", {0.0f, -54.0f}, "Local_UI_Applied"));
    // Both marks start hidden, so a cell that has not been filled yet shows neither as selected
    // nor as applied.
    slot->applyDecoObj->SetActive(false);
    slot->selectObj->SetActive(false);
    // The release cell: a cover with a crossed-out circle and its label.
    engine::GameObject* release = AddCover(cell, "Release", Tint::cream);
    engine::GameObject* ring = Node("NoObject", release);
    Place(ring, {0.0f, 16.0f}, {70.0f, 70.0f});
    AddImage(ring, CircleSprite(), Tint::brownSoft);
    engine::GameObject* slash = Node("Slash", ring);
    Stretch(slash);
    AddLabel(slash, "\xE2\x88\x85", 56.0f, Tint::white, kFontNumbers);  // ∅
    engine::GameObject* label = Node("Label", release);
    Place(label, {0.0f, -50.0f}, {108.0f, 40.0f});
    AddLocalLabel(label, "Local_Btn_Release", 24.0f, Tint::brown);
    // The look's lock state is borrowed here for the release cell; in the cat cell the same field
    // holds the veil of a cat that is not owned.
    look->lockObj = engine::Ref<engine::GameObject>(release);
    // Made last, so that it lies over the icon, the marks and the release cover alike.
    look->offObj = engine::Ref<engine::GameObject>(AddCover(cell, "Empty", Tint::cream));
    cell->GetComponent<engine::Button>()->onClick.AddListener(
        engine::BindWeak(slot, &DecoInventoryUI_Slot::OnClickBtnSlot));
    return slot;
}

// Builds one cell of the cat list on the same plan as BuildDecoCell, but with a frame behind the
// picture and a lock veil in place of the release cover. The frame and icon references live on the
// slot, and the look's icon list is left empty.
InventoryUI_Slot* BuildCatCell(engine::GameObject* row, int index) {
    engine::GameObject* cell =
        BuildButton(row->transform(), kCellSize, "", Tint::cream, DefaultButtonSounds());
    cell->name = "Cell" + std::to_string(index);
    Place(cell, {CellX(index), 0.0f}, kCellSize);
    auto* slot = cell->AddComponent<InventoryUI_Slot>();
    slot->rectTransform = engine::Ref<engine::RectTransform>(cell->rectTransform());
    auto* look = cell->AddComponent<NormalLockOnOffUI>();
    slot->lockOnOffUI = engine::Ref<NormalLockOnOffUI>(look);
    // The frame and the icon share the centre (0, 14), and the frame is made first so that the cat
    // is drawn over it. Move both together.
    slot->bg =
        engine::Ref<engine::Image>(AddPicture(cell, "Frame", {0.0f, 14.0f}, {kCatFrameSide, kCatFrameSide}));
    slot->icon =
        engine::Ref<engine::Image>(AddPicture(cell, "Icon", {0.0f, 14.0f}, {kCatIconSide, kCatIconSide}));
    slot->decoObj =
        engine::Ref<engine::GameObject>(AddBadge(cell, "Placed", {0.0f, -56.0f}, "Local_UI_Placed"));
    slot->decoObj->SetActive(false);
    slot->selectObj = engine::Ref<engine::GameObject>(AddSelectMark(cell));
    slot->selectObj->SetActive(false);
    // Not owned: the picture stays, under a pale veil with a question mark.
    engine::GameObject* veil = AddCover(cell, "Locked", engine::Color::FromBytes(255, 248, 240, 150));
    engine::GameObject* lock = Node("Lock", veil);
    Place(lock, {34.0f, -16.0f}, {40.0f, 40.0f});
    AddImage(lock, CircleSprite(), Tint::brownSoft);
    engine::GameObject* mark = Node("Mark", lock);
    Stretch(mark);
    AddLabel(mark, "?", 28.0f, Tint::white, kFontNumbers);
    // The veil's alpha of 150 out of 255 is about 59 percent, which pales the cat without hiding
    // it.
    look->lockObj = engine::Ref<engine::GameObject>(veil);
    // This cover comes after the lock veil, so an empty cell shows neither the veil nor its
    // question mark.
    look->offObj = engine::Ref<engine::GameObject>(AddCover(cell, "Empty", Tint::cream));
    cell->GetComponent<engine::Button>()->onClick.AddListener(
        engine::BindWeak(slot, &InventoryUI_Slot::OnClickBtnSlot));
    return slot;
}

// Makes the row object shared by both lists. Row has to be a component type with a rectTransform
// reference; the slots stay empty, and the caller fills them because the kind of cell differs.
template <class Row>
Row* BuildRowTemplate(engine::GameObject* parent) {
    engine::GameObject* node = Node("Row", parent);
    // Only the size is set here; unlike the other nodes, the row is given no position.
    node->rectTransform()->SetSizeDelta(kRowSize);
    auto* row = node->AddComponent<Row>();
    row->rectTransform = engine::Ref<engine::RectTransform>(node->rectTransform());
    return row;
}

}  // namespace

// Builds the decoration screen from top to bottom: stage, buff line with the apply button, tabs,
// list. The screen script reaches its controls through the references stored along the way, so a
// new control needs both a node and a field. The hints hang from the root and are made after the
// card, which draws them above it.
engine::GameObject* BuildDecoInventoryUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("DecoInventoryUI", true);
    auto* screen = root->AddComponent<DecoInventoryUI>();
    engine::GameObject* card =
        BuildPopupCard(root, screen, {0.0f, -30.0f}, {680.0f, 1080.0f}, "Local_UI_DecoInventory_Title");
    engine::Button* close = BuildCloseButton(card);
    close->onClick.AddListener(engine::BindWeak(screen, &DecoInventoryUI::OnClickBtnClose));
    // The object is kept besides the click binding, so that the screen can reach the button
    // itself; BuildInventoryUI stores no such reference.
    screen->closeButtonObj = engine::Ref<engine::GameObject>(close->gameObject());

    engine::GameObject* stage = Node("Stage", card);
    Place(stage, {0.0f, 330.0f}, {600.0f, 230.0f});
    AddImage(stage, RoundedSprite(), Tint::cream);
    // The theme is made first because its neighbours reach over its edges: it spans -110 to 110,
    // the tomb -285 to -95 and the object 105 to 275. The two side pictures are therefore drawn in
    // front.
    engine::Image* bg = AddPicture(stage, "Theme", {0.0f, 0.0f}, {220.0f, 220.0f});
    engine::Image* tomb = AddPicture(stage, "Tomb", {-190.0f, -6.0f}, {190.0f, 190.0f});
    engine::Image* object = AddPicture(stage, "Object", {190.0f, -6.0f}, {170.0f, 170.0f});
    screen->bgIcon = engine::Ref<engine::Image>(bg);
    screen->tombIcon = engine::Ref<engine::Image>(tomb);
    screen->objectIcon = engine::Ref<engine::Image>(object);

    // The pill and the apply button share the height 170 in the card. The pill spans -285 to -15
    // and the button 45 to 275, which leaves 60 units between them.
    engine::GameObject* buff = Node("Buff", card);
    Place(buff, {-150.0f, 170.0f}, {270.0f, 70.0f});
    AddImage(buff, RoundedSprite(), Tint::peach);
    // The reference is to the whole pill, so hiding it takes the icon and the value along.
    screen->buffObj = engine::Ref<engine::GameObject>(buff);
    screen->buffIcon = engine::Ref<engine::Image>(AddPicture(buff, "Icon", {-90.0f, 0.0f}, {56.0f, 56.0f}));
    engine::GameObject* value = Node("Value", buff);
    Place(value, {30.0f, 0.0f}, {170.0f, 60.0f});
    screen->buffValueText = engine::Ref<engine::Text>(AddLabel(value, "", 36.0f, Tint::brown, kFontNumbers));

    engine::Button* apply = BuildLabelButton(card, "ApplyButton", {160.0f, 170.0f}, {230.0f, 84.0f},
                                             Tint::buttonOrange, "Local_Btn_Apply");
    apply->onClick.AddListener(engine::BindWeak(screen, &DecoInventoryUI::OnClickBtnApplyDeco));
    screen->applyButtonObj = engine::Ref<engine::GameObject>(apply->gameObject());

    // The position in this array is also the index in categoryOnOffUI and the number given to
    // OnClickBtnCategory. Reordering the keys alone would put a label on the wrong category.
    const char* tabKeys[3] = {"Local_Deco_Tomb", "Local_Deco_Theme", "Local_Deco_Object"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -205, 0 and 205; with tabs 190 wide that leaves gaps of 15. The
        // temporary name string lives until the call has finished, so its c_str stays valid while
        // BuildTab runs.
        NormalOnOffUI* tab =
            BuildTab(card, ("Tab" + std::to_string(i)).c_str(),
                     {-205.0f + 205.0f * static_cast<float>(i), 80.0f}, {190.0f, 76.0f}, tabKeys[i]);
        screen->categoryOnOffUI.push_back(engine::Ref<NormalOnOffUI>(tab));
        // The handler needs an argument, so a lambda is bound in place of a plain member function.
        // It captures i by value, since the loop variable is gone by the time a tab is clicked.
        tab->GetComponent<engine::Button>()->onClick.AddListener(engine::WeakCallback<>::Bind(
            screen, [i](DecoInventoryUI& inven) { inven.OnClickBtnCategory(i); }));
    }

    // One row is built complete with its cells before it is handed to the scroll list. Cells are
    // pushed in index order, so slots[i] is the cell named "Cell" plus i, standing at CellX(i).
    auto* row = BuildRowTemplate<DecoInventoryUI_SlotList>(card);
    for (int i = 0; i < kCellsPerRow; ++i)
        row->slots.push_back(engine::Ref<DecoInventoryUI_Slot>(BuildDecoCell(row->gameObject(), i)));
    VerticalInfiniteScroll* list =
        BuildScrollList(card->transform(), {.size = {632.0f, 560.0f}}, row->gameObject());
    // The size repeats the one passed to BuildScrollList above; change the two together. The
    // list's lower edge is at -220 - 280 = -500, 40 units above the card's bottom at -540.
    Place(list->gameObject(), {0.0f, -220.0f}, {632.0f, 560.0f});
    screen->verticalInfiniteScroll = engine::Ref<VerticalInfiniteScroll>(list);

    // Under the first row, clear of the tabs.
    Hint pick = BuildHint(root, "TutorialInven", "Local_Hint_Deco_Pick", {.bubbleOffset = {100.0f, -150.0f}});
    // Two references are kept for a hint: the object covers the whole hint, and the pointer is the
    // part that marks a control. No position is given to the pointer here, unlike the HUD's hints,
    // which are placed as they are built.
    screen->tutorialInvenObj = engine::Ref<engine::GameObject>(pick.object);
    screen->tutorialInvenTouchRt = engine::Ref<engine::RectTransform>(pick.pointer);
    // The bubble's offset counts from the pointer, so the positive y puts this one above the
    // marked spot, while the pick hint's hangs below.
    Hint wear = BuildHint(root, "TutorialWear", "Local_Hint_Deco_Wear", {.bubbleOffset = {-60.0f, 120.0f}});
    screen->tutorialWearObj = engine::Ref<engine::GameObject>(wear.object);
    screen->tutorialWearTouchRt = engine::Ref<engine::RectTransform>(wear.pointer);
    Hint done = BuildHint(root, "TutorialClose", "Local_Hint_Deco_Close",
                          {.bubbleOffset = {-190.0f, -130.0f}, .pawOnLeft = true});
    screen->tutorialDecoInvenCloseObj = engine::Ref<engine::GameObject>(done.object);
    screen->tutorialDecoInvenCloseTouchRt = engine::Ref<engine::RectTransform>(done.pointer);
    return root;
}

// Builds the cat screen on the same frame as BuildDecoInventoryUI, with a count pill and one tall
// list but no stage or tabs. The rows use InventoryUI_SlotList with cat cells, so the cell and the
// row type have to be changed as a pair.
engine::GameObject* BuildInventoryUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("InventoryUI", true);
    auto* screen = root->AddComponent<InventoryUI>();
    engine::GameObject* card =
        BuildPopupCard(root, screen, {0.0f, -30.0f}, {680.0f, 1080.0f}, "Local_UI_Inventory_Title");
    BuildCloseButton(card)->onClick.AddListener(engine::BindWeak(screen, &InventoryUI::OnClickBtnClose));

    engine::GameObject* count = Node("PlacedCount", card);
    Place(count, {0.0f, 410.0f}, {320.0f, 64.0f});
    AddImage(count, RoundedSprite(), Tint::peach);
    engine::GameObject* countLabel = Node("Label", count);
    Place(countLabel, {-55.0f, 0.0f}, {190.0f, 56.0f});
    AddLocalLabel(countLabel, "Local_UI_Placed", 30.0f, Tint::brown);
    // The number has a label apart from the caption, so that the screen can rewrite it while the
    // caption keeps following its string key.
    engine::GameObject* countValue = Node("Value", count);
    Place(countValue, {90.0f, 0.0f}, {120.0f, 56.0f});
    screen->catDecoCountText =
        engine::Ref<engine::Text>(AddLabel(countValue, "", 34.0f, Tint::brown, kFontNumbers));

    auto* row = BuildRowTemplate<InventoryUI_SlotList>(card);
    for (int i = 0; i < kCellsPerRow; ++i)
        row->slots.push_back(engine::Ref<InventoryUI_Slot>(BuildCatCell(row->gameObject(), i)));
    VerticalInfiniteScroll* list =
        BuildScrollList(card->transform(), {.size = {632.0f, 860.0f}}, row->gameObject());
    // Centred at -60 and 860 high, the list reaches from -490 to 370. The count pill's lower edge
    // is at 410 - 32 = 378, so only 8 units separate them; a taller list would run under the pill.
    Place(list->gameObject(), {0.0f, -60.0f}, {632.0f, 860.0f});
    screen->verticalInfiniteScroll = engine::Ref<VerticalInfiniteScroll>(list);

    // Beside the placed count, over the first row's corner.
    Hint hint =
        BuildHint(root, "TutorialInven", "Local_Hint_Inven_Cat",
                  {.bubbleOffset = {-5.0f, 146.0f}, .bubbleSize = {150.0f, 96.0f}, .fontSize = 24.0f});
    // As in the decoration screen, the pointer is stored without a position. The bubble is given
    // its own smaller size and font to fit the narrow space there.
    screen->tutorialInvenObj = engine::Ref<engine::GameObject>(hint.object);
    screen->tutorialInvenTouchRt = engine::Ref<engine::RectTransform>(hint.pointer);
    return root;
}

// Builds the popup for a single cat: stage, name, description, gold pill and buttons. The title
// key is empty, and the name label below takes the heading's part. No corner close button is
// built; the confirm button is bound to the close handler instead.
engine::GameObject* BuildCatDetailUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("CatDetailUI", true);
    auto* screen = root->AddComponent<CatDetailUI>();
    engine::GameObject* card = BuildPopupCard(root, screen, {0.0f, 0.0f}, {600.0f, 880.0f}, "");

    // The cat itself on a round stage: its own skeleton, in its skin, idling.
    engine::GameObject* stage = Node("Stage", card);
    Place(stage, {0.0f, 215.0f}, {300.0f, 300.0f});
    AddImage(stage, CircleSprite(), Tint::peach);
    engine::GameObject* cat = Node("Cat", stage);
    Place(cat, {0.0f, 0.0f}, {300.0f, 300.0f});
    // The skeleton is added to the Cat node, and the component that comes back is kept in uiCat,
    // through which the screen gets at the animation.
    screen->uiCat = engine::Ref<SpineUIAnimation>(Content::World::AddCatSkeletonUI(*cat, 290.0f));
    engine::GameObject* name = Node("Name", card);
    Place(name, {0.0f, 20.0f}, {540.0f, 80.0f});
    screen->nameText = engine::Ref<engine::Text>(AddLabel(name, "", 46.0f, Tint::brown));
    engine::GameObject* desc = Node("Desc", card);
    Place(desc, {0.0f, -55.0f}, {540.0f, 60.0f});
    // This label uses kFontNumbers, the face for numbers and fixed English text, while the name
    // above keeps the default font. Translated text put here would need the font changed too.
    screen->descText = engine::Ref<engine::Text>(AddLabel(desc, "", 28.0f, Tint::brown, kFontNumbers));
    engine::GameObject* gold = Node("Gold", card);
    Place(gold, {0.0f, -125.0f}, {220.0f, 64.0f});
    AddImage(gold, RoundedSprite(), Tint::pricePill);
    engine::GameObject* coin = Node("Coin", gold);
    // The coin's node is placed first because AddGoldCoin sets no size of its own. The coin spans
    // -91 to -49 in the pill and the value's box starts at -45, so a larger coin would run into
    // the number.
    Place(coin, {-70.0f, 0.0f}, {42.0f, 42.0f});
    AddGoldCoin(coin, 24.0f);  // the coin of the HUD and of the new cat's popup
    engine::GameObject* goldValue = Node("Value", gold);
    Place(goldValue, {25.0f, 0.0f}, {140.0f, 56.0f});
    screen->goldText = engine::Ref<engine::Text>(AddLabel(goldValue, "", 36.0f, Tint::white, kFontNumbers));

    // The place and recall buttons have the same position and size, so just one of them should be
    // active at a time. Both are left active here, and the recall button, made later, covers the
    // other until one is hidden through applyButtonObj or releaseButtonObj.
    engine::Button* place = BuildLabelButton(card, "PlaceButton", {0.0f, -240.0f}, {320.0f, 96.0f},
                                             Tint::buttonOrange, "Local_Btn_Place");
    place->onClick.AddListener(engine::BindWeak(screen, &CatDetailUI::OnClickBtnApply));
    screen->applyButtonObj = engine::Ref<engine::GameObject>(place->gameObject());
    engine::Button* recall = BuildLabelButton(card, "RecallButton", {0.0f, -240.0f}, {320.0f, 96.0f},
                                              Tint::buttonGrey, "Local_Btn_Recall");
    recall->onClick.AddListener(engine::BindWeak(screen, &CatDetailUI::OnClickBtnRelease));
    screen->releaseButtonObj = engine::Ref<engine::GameObject>(recall->gameObject());
    // The confirm button sits below the shared spot: its top edge is at -312 and the buttons above
    // end at -288, a gap of 24. It has its own place, so it can stay up with either of them.
    engine::Button* confirm = BuildLabelButton(card, "ConfirmButton", {0.0f, -360.0f}, {320.0f, 96.0f},
                                               Tint::buttonMint, "Local_Btn_OK");
    confirm->onClick.AddListener(engine::BindWeak(screen, &CatDetailUI::OnClickBtnClose));
    screen->confirmButtonObj = engine::Ref<engine::GameObject>(confirm->gameObject());

    // The hint is made after the card and under the root, so it draws over the buttons; its bubble
    // hangs 120 units below the pointer.
    Hint hint = BuildHint(root, "TutorialConfirm", "Local_Hint_Cat_Close", {.bubbleOffset = {0.0f, -120.0f}});
    screen->tutorialObj = engine::Ref<engine::GameObject>(hint.object);
    screen->tutorialTouchRt = engine::Ref<engine::RectTransform>(hint.pointer);
    return root;
}

}  // namespace Content::UI
