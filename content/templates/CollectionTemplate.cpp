// The collection screen's template: one card per collection with its cats in
// their grade frames (cats not owned under a veil), the progress, and the claim
// button or the complete mark.
#include "content/templates/FlyInSkin.h"
#include "content/templates/HudLook.h"
#include "content/templates/ScreenBuild.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/UISkin.h"
#include "content/ui/ListLook.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Defs/EnumNames.h"
#include "game/UI/Collection/CatCollectionUI.h"
#include "game/UI/Collection/CatCollectionUI_Slot.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {
namespace {

// Builds the collection pop-up from the inside out: a cell per cat, a row of five cells with its
// progress and reward area, and a card whose scroll list is given one such row. The builders lay
// out nodes and hand references to the components; cat pictures, grade frames, progress and amount
// start empty. Sibling order matters, since later children are drawn over earlier ones: the veil,
// the grey sheet and the complete mark come after what they cover.
constexpr engine::Vec2 kCollectionRow{600.0f, 250.0f};
constexpr engine::Vec2 kCatCell{100.0f, 100.0f};

CatCollectionUI_CatSlot* BuildCollectionCat(engine::GameObject* row, int index) {
    engine::GameObject* cell =
        BuildButton(row->transform(), kCatCell, "", Tint::white, DefaultButtonSounds());
    cell->name = "Cat" + std::to_string(index);
    // Centres run from -232 to 232 in steps of 116 for indexes 0 to 4, so the five cells sit
    // evenly about the row's middle, 16 units apart, with 18 left at each end.
    Place(cell, {-232.0f + 116.0f * static_cast<float>(index), 40.0f}, kCatCell);
    auto* slot = cell->AddComponent<CatCollectionUI_CatSlot>();
    auto* look = cell->AddComponent<NormalOnOffUI>();
    slot->onOffUI = engine::Ref<NormalOnOffUI>(look);
    engine::GameObject* frame = Node("Frame", cell);
    Stretch(frame);
    slot->grades.push_back(engine::Ref<engine::Image>(AddImage(frame, nullptr, Tint::white)));
    engine::GameObject* icon = Node("Icon", cell);
    Place(icon, {0.0f, 0.0f}, {86.0f, 86.0f});
    engine::Image* picture = AddImage(icon, nullptr, Tint::white);
    picture->preserveAspect = true;
    look->icons.push_back(engine::Ref<engine::Image>(picture));
    // Whatever marks a cat as not owned hangs under the veil, so switching offObj shows or hides
    // the tint, the disc and the question mark together.
    engine::GameObject* veil = Node("NotOwned", cell);
    Stretch(veil);
    AddImage(veil, RoundedSprite(), engine::Color::FromBytes(255, 248, 240, 150));
    engine::GameObject* disc = Node("Lock", veil);
    Place(disc, {30.0f, -30.0f}, {36.0f, 36.0f});
    AddImage(disc, CircleSprite(), Tint::brownSoft);
    engine::GameObject* mark = Node("Mark", disc);
    Stretch(mark);
    AddLabel(mark, "?", 26.0f, Tint::white, kFontNumbers);
    look->offObj = engine::Ref<engine::GameObject>(veil);
    // The Button comes from BuildButton above; the click is wired here because its receiver, the
    // slot, did not exist until then.
    cell->GetComponent<engine::Button>()->onClick.AddListener(
        engine::BindWeak(slot, &CatCollectionUI_CatSlot::OnClickBtnSlot));
    return slot;
}

engine::GameObject* BuildCollectionRow(engine::GameObject* parent) {
    engine::GameObject* node = Node("Row", parent);
    node->rectTransform()->SetSizeDelta(kCollectionRow);
    AddImage(node, RoundedSprite(), Tint::peach);
    auto* row = node->AddComponent<CatCollectionUI_Slot>();
    row->rectTransform = engine::Ref<engine::RectTransform>(node->rectTransform());

    // Claimable: the card glows with a bright rim.
    auto* look = node->AddComponent<NormalOnOffUI>();
    engine::GameObject* glow = Node("Glow", node);
    Stretch(glow);
    AddImage(glow, RoundedSprite(), engine::Color::FromBytes(255, 226, 120));
    engine::GameObject* inner = Node("Inner", glow);
    // 12 units smaller in both directions, so 6 units of glow show on each side. The fill is the
    // row's own peach, which leaves just the rim to be seen.
    Place(inner, {0.0f, 0.0f}, {kCollectionRow.x - 12.0f, kCollectionRow.y - 12.0f});
    AddImage(inner, RoundedSprite(), Tint::peach);
    look->onObj = engine::Ref<engine::GameObject>(glow);
    row->onOffUI = engine::Ref<NormalOnOffUI>(look);

    // The cats must come after the glow, or its inner sheet would be drawn over them.
    for (int i = 0; i < 5; ++i)
        row->catSlots.push_back(engine::Ref<CatCollectionUI_CatSlot>(BuildCollectionCat(node, i)));

    engine::GameObject* progress = Node("Progress", node);
    Place(progress, {-190.0f, -70.0f}, {180.0f, 60.0f});
    AddImage(progress, RoundedSprite(), Tint::white);
    engine::GameObject* progressText = Node("Text", progress);
    Stretch(progressText);
    row->progressTexts.push_back(
        engine::Ref<engine::Text>(AddLabel(progressText, "", 34.0f, Tint::brown, kFontNumbers)));

    engine::Button* claim =
        BuildLabelButton(node, "ClaimButton", {150.0f, -70.0f}, {260.0f, 76.0f}, Tint::buttonOrange, "");
    auto* reward = claim->gameObject()->AddComponent<NormalOnOffUI>();
    // The grey sheet covers the orange button while the reward is off. Text, icons and amount are
    // added after it, so they stay visible on either colour.
    engine::GameObject* off = Node("Off", claim->gameObject());
    Stretch(off);
    AddImage(off, RoundedSprite(), Tint::buttonGrey);
    reward->offObj = engine::Ref<engine::GameObject>(off);
    engine::GameObject* claimText = Node("ClaimText", claim->gameObject());
    // Clear of the button's left edge: Japanese "受け取る" is the widest.
    Place(claimText, {-62.0f, 0.0f}, {112.0f, 64.0f});
    AddLocalLabel(claimText, "Local_Btn_Claim", 28.0f, Tint::white);
    // What the reward pays, beside its amount, in the order of RewardType: the gold pop-up's coin, the
    // fish of the fish gauge and the energy card of the shop's energy buff.
    for (RewardType type : {RewardType::Gold, RewardType::Fish, RewardType::DrawCount}) {
        // Inside the loop this name hides the row's own node; after the loop, node means the row
        // again.
        engine::GameObject* node =
            Node(("Reward" + std::string(BasePlatform::Util::EnumName(type))).c_str(), claim->gameObject());
        // The icons share one spot, x -4 to 44, between the claim text, which ends at -6, and the
        // amount, which starts at 42. They would cover each other if shown together.
        Place(node, {20.0f, 0.0f}, {48.0f, 48.0f});
        if (type == RewardType::Gold)
            AddImage(node, CoinSprite(), Tint::white)->preserveAspect = true;
        else
            AddAtlasImage(node, type == RewardType::Fish ? "Card" : "Main2",
                          type == RewardType::Fish ? "ic_fish" : "card_up");
        // The index in this list stands for the reward: 0 gold, 1 fish, 2 draw count. Reordering
        // the loop would pair rewards with the wrong icons.
        row->rewardIconObjs.emplace_back(node);
    }
    engine::GameObject* amount = Node("Amount", claim->gameObject());
    Place(amount, {84.0f, 0.0f}, {84.0f, 64.0f});
    reward->texts.push_back(
        engine::Ref<engine::Text>(AddLabel(amount, "", 32.0f, Tint::white, kFontNumbers)));
    claim->onClick.AddListener(engine::BindWeak(row, &CatCollectionUI_Slot::OnClickBtnGetReward));
    row->rewardOnOffUI = engine::Ref<NormalOnOffUI>(reward);

    engine::GameObject* complete = Node("Complete", node);
    // Same place and size as the claim button, so it covers the button fully when shown; move or
    // resize the two together.
    Place(complete, {150.0f, -70.0f}, {260.0f, 76.0f});
    AddImage(complete, RoundedSprite(), Tint::buttonMint);
    engine::GameObject* completeText = Node("Text", complete);
    Stretch(completeText);
    AddLocalLabel(completeText, "Local_UI_Complete", 32.0f, Tint::white);
    row->completeObj = engine::Ref<engine::GameObject>(complete);
    return node;
}

}  // namespace

engine::GameObject* BuildCatCollectionUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("CatCollectionUI", true);
    auto* screen = root->AddComponent<CatCollectionUI>();
    engine::GameObject* card =
        BuildPopupCard(root, screen, {0.0f, -30.0f}, {680.0f, 1080.0f}, "Local_UI_Collection_Title");
    BuildCloseButton(card)->onClick.AddListener(engine::BindWeak(screen, &CatCollectionUI::OnClickBtnClose));
    // The row is an argument here, so it is built under the card before the list exists. At 600
    // units wide it leaves 16 on each side of the 632 wide list.
    VerticalInfiniteScroll* list =
        BuildScrollList(card->transform(), {.size = {632.0f, 940.0f}}, BuildCollectionRow(card));
    // The list spans y -500 to 440 in a card that reaches from -540 to 540, which keeps 100 units
    // free at the top and 40 at the bottom.
    Place(list->gameObject(), {0.0f, -30.0f}, {632.0f, 940.0f});
    screen->verticalInfiniteScroll = engine::Ref<VerticalInfiniteScroll>(list);
    return root;
}

}  // namespace Content::UI
