// The cat inventory, the cat detail and the collection on the booted game and
// the real tables: placing and recalling, the tutorial's visit, and claiming a
// collection once, by taps, with the saved values read back.
#include <set>

#include "engine/anim/UISkeleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/Defs/DefsValue.h"
#include "game/UI/Collection/CatCollectionUI.h"
#include "game/UI/Collection/CatCollectionUI_Slot.h"
#include "game/UI/Common/UIParam.h"
#include "game/UI/Inven/CatDetailUI.h"
#include "game/UI/Inven/InventoryUI.h"
#include "game/UI/Inven/InventoryUI_Slot.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"
#include "tests/game/UI/ScreensTestEnv.h"

namespace {

// The fixture keeps no state of its own: its helpers look up slots, screens and saved values
// afresh at each call. The slot pointers they hand out belong to the open screen, so a test that
// reopens a screen fetches them again.
class CatScreensTest : public ScreensTestEnv {
  protected:
    // Flattens the inventory's rows into one list, row by row and cell by cell, so that cell i
    // stands for entry i of the sorted list as long as the view starts at the top. Only rows in
    // the scroll's current view content are covered, and an entry that is empty or of another slot
    // type is skipped by the failed cast.
    std::vector<InventoryUI_Slot*> Cells(InventoryUI* inven) {
        std::vector<InventoryUI_Slot*> out;
        for (const auto& e : inven->verticalInfiniteScroll->ViewContentList())
            if (auto* row = dynamic_cast<InventoryUI_SlotList*>(e.slot.Get()))
                for (const auto& cell : row->slots) out.push_back(cell.Get());
        return out;
    }
    // Here one view entry is one whole collection, unlike the inventory, where an entry is a row
    // of several cells. The index therefore counts collections from the top of the view.
    std::vector<CatCollectionUI_Slot*> Rows(CatCollectionUI* screen) {
        std::vector<CatCollectionUI_Slot*> out;
        for (const auto& e : screen->verticalInfiniteScroll->ViewContentList())
            if (auto* row = dynamic_cast<CatCollectionUI_Slot*>(e.slot.Get())) out.push_back(row);
        return out;
    }
    // The presence of the key is the mark of a placed cat; its value is not read. Recalling has to
    // remove the key, since writing a 0 would still count as placed here.
    static bool SavedPlaced(int id) {
        return engine::SaveStore::HasKey(DefsValue::KeyOf(DefsValue::saveDecoCat, id));
    }
    static int TutorialCount(TutorialType type) {
        return Saved(DefsValue::KeyOf(DefsValue::saveTutorialCount, type), 0);
    }
    CatDetailUI* Detail() { return UI()->GetUI<CatDetailUI>(UIType::CatDetailUI); }
    // Reads the message label without asking whether the toast is open, so call it right after the
    // action that should raise the toast; otherwise an earlier text could be taken for the new
    // one.
    std::string Toast() {
        return UI()->GetUI<ToastMessageUI>(UIType::ToastMessageUI)->messageSlot->messageText->text;
    }
};

TEST_F(CatScreensTest, OwnedCatsComeFirstThenGradeThenIdAndTheDetailPlacesAndRecalls) {
    // The ids are granted out of order on purpose, so the order expected below cannot come from
    // the order of granting.
    for (int id : {1003, 2002, 1001}) User()->AddCat(id);
    // Placement starts from nothing: the "0/12" count and the detail's place button below both
    // depend on it.
    for (int id : {1003, 2002, 1001}) User()->RemoveDecoCat(id);
    // Past the tutorial's visit, so closing a detail leaves the inventory open.
    User()->UpdateTutorial(TutorialType::InvenCat, false);
    User()->UpdateTutorial(TutorialType::CatDetail, false);
    InventoryUI* inven = Open<InventoryUI>(UIType::InventoryUI);
    ASSERT_NE(inven, nullptr);
    std::vector<int> firstIds;
    for (size_t i = 0; i < 5; ++i)
        firstIds.push_back(std::any_cast<const Tavo::CSVData::CatData*>(inven->Entries()[i].data)->id);
    // The owned cats 2002, 1001 and 1003 lead, the special 2002 ahead of the lower ids of normal
    // grade. The cats not owned start over with the same rule, so 2001 and 2003 follow, although
    // their grade would put them before 1001.
    EXPECT_EQ(firstIds, (std::vector<int>{2002, 1001, 1003, 2001, 2003}));
    EXPECT_EQ(inven->Entries().size(), 36u);
    // By the order just checked, cell 0 is 2002, cell 1 is 1001 and cell 3 is 2001, the first cat
    // not owned.
    std::vector<InventoryUI_Slot*> cells = Cells(inven);
    EXPECT_EQ(cells[0]->lockOnOffUI->StateType(), OnOffLockStateType::On);
    EXPECT_EQ(cells[3]->lockOnOffUI->StateType(), OnOffLockStateType::Lock)
        << "not owned: locked, picture kept";
    EXPECT_NE(cells[3]->icon->sprite, nullptr);
    // The grade frames by the content's names: the special cat's first, a normal cat's next.
    ASSERT_NE(cells[0]->bg->sprite, nullptr);
    EXPECT_EQ(cells[0]->bg->sprite->name(), "Assets/01BuiltInAssets/Atlas/InvenShop.png[inven_box_special]");
    ASSERT_NE(cells[1]->bg->sprite, nullptr);
    EXPECT_EQ(cells[1]->bg->sprite->name(), "Assets/01BuiltInAssets/Atlas/InvenShop.png[inven_box]");
    EXPECT_EQ(inven->catDecoCountText->text, "0/12");
    Shot("cat_inventory_en");

    Tap(cells[3]->gameObject());
    // The wait gives a wrongly accepted tap time to open the detail; checked at once, the test
    // could pass too early.
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::CatDetailUI)) << "a cat not owned ignores taps";
    Tap(cells[1]->gameObject());
    Frames(40);
    CatDetailUI* detail = Detail();
    ASSERT_TRUE(UI()->IsOpen(UIType::CatDetailUI));
    EXPECT_EQ(detail->descText->text, "Produces 5 gold every 15 seconds.");
    EXPECT_TRUE(Shown(detail, "PlaceButton"));
    EXPECT_FALSE(Shown(detail, "RecallButton"));
    Shot("cat_detail_en");
    Tap(detail, "PlaceButton");
    EXPECT_TRUE(SavedPlaced(1001));
    EXPECT_TRUE(Shown(detail, "RecallButton"));
    EXPECT_EQ(inven->catDecoCountText->text, "1/12");
    // The cells were collected before the placing. If placing sorted the list again, cell 1 could
    // show another cat and this check would fail.
    EXPECT_TRUE(cells[1]->decoObj->activeSelf()) << "marked placed, the list not reordered";
    Tap(detail, "RecallButton");
    EXPECT_FALSE(SavedPlaced(1001));
    EXPECT_EQ(inven->catDecoCountText->text, "0/12");
    Tap(detail, "ConfirmButton");
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::CatDetailUI));
    EXPECT_TRUE(UI()->IsOpen(UIType::InventoryUI)) << "past the tutorial the inventory stays";
}

// The detail shows the cat itself: the one cat skeleton in this cat's skin, idling,
// drawn on the picture in the cat's coat.
TEST_F(CatScreensTest, TheDetailShowsTheCatsOwnSkeletonInItsSkinPlayingIdle) {
    struct Case {
        int id;
        uint32_t coat;  // the coat of its look row (a plain one: no pattern on the brow)
    };
    // A nearly white, a dark and a middle grey coat, so a missing tint or a fixed colour cannot
    // pass all three.
    for (const Case& c : {Case{1001, 0xfff6ea}, Case{1029, 0x3b3b47}, Case{1012, 0x9fa5ad}}) {
        SCOPED_TRACE(c.id);
        const auto* cat = Tavo::CSVData::CSVDataManager::Instance()->GetCatData(c.id);
        auto* detail = Open<CatDetailUI>(UIType::CatDetailUI, std::make_shared<UIParamCatDetailData>(
                                                                  CatDetailInfoType::Detail, cat, nullptr));
        ASSERT_NE(detail->uiCat.Get(), nullptr);
        engine::UISkeleton* skeleton = detail->uiCat->skeletonAnimation.Get();
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(skeleton->Rig(), nullptr);
        // The skin name is joined from two table columns with a slash, so a change to either
        // column must match the skin names in the skeleton.
        EXPECT_EQ(skeleton->Rig()->pose().skinName(), cat->prefab_path + "/" + cat->prefab_name);
        const engine::SkeletonClip* clip = skeleton->Rig()->player().current();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, "Idle1");
        const float before = skeleton->Rig()->player().trackTime();
        Frames(6);
        EXPECT_GT(skeleton->Rig()->player().trackTime(), before) << "the idle plays";

        // The brow, between the eyes and the ears (118 units above the feet), shows the coat.
        engine::Vec3 corners[4];
        skeleton->rectTransform()->GetWorldCorners(corners);
        // Screen pixels per skeleton unit: the skeleton's own scale times the rectangle's stretch
        // on screen. A rectangle 200 wide that covers 100 pixels at scale 1 gives 0.5, which puts
        // the brow 59 pixels above the feet.
        const float perUnit =
            skeleton->scale * (corners[2].x - corners[0].x) / skeleton->rectTransform()->rect().width;
        // Takes the feet to stand at the middle of the rectangle's bottom edge; a different anchor
        // for the skeleton would move the sampled pixel off the brow.
        const float footX = (corners[0].x + corners[2].x) * 0.5f;
        // The drawing is requested before the frame runs, so the pixel read next comes from a
        // picture made after the corners were measured.
        game->Renderer()->DrawNextFrame();
        Frames(1);
        const uint32_t brow = game->Renderer()->PixelAt(static_cast<int>(footX),
                                                        static_cast<int>(corners[0].y + 118.0f * perUnit));
        // The fur is drawn white with soft grey shading toward its edges and tinted by the coat:
        // every channel is the coat's times one shade, near 1 on the lit brow.
        auto channel = [](uint32_t v, int shift) { return static_cast<float>((v >> shift) & 0xFFu); };
        // The shade is measured on red alone, which works because each coat listed has a red part
        // above zero. For coat 0x3b3b47 (red 59) a brow red of 57 gives 0.966.
        const float shade = channel(brow, 16) / channel(c.coat, 16);
        EXPECT_GE(shade, 0.9f) << std::hex << "brow 0x" << brow << ", coat 0x" << c.coat;
        // Slightly above 1 to leave room for rounding: with a coat red of 59 the two bounds accept
        // 54 to 60.
        EXPECT_LE(shade, 1.02f) << std::hex << "brow 0x" << brow << ", coat 0x" << c.coat;
        // Only blue and green are compared, since red defined the shade and would match by
        // construction. With the 0.966 above, the coat's blue of 71 predicts 68.6, so 63 to 74
        // passes.
        for (int shift : {0, 8})
            EXPECT_NEAR(channel(brow, shift), channel(c.coat, shift) * shade, 6.0f)
                << std::hex << "brow 0x" << brow << ", coat 0x" << c.coat;
        UI()->CloseUI(UIType::CatDetailUI);
        Frames(30);
    }
}

TEST_F(CatScreensTest, AtTheLimitPlacingShowsTheToastAndTheCatStaysOff) {
    const auto& cats = Tavo::CSVData::CSVDataManager::Instance()->GetCatDatas();
    int placed = 0;
    for (const auto* cat : cats) {
        User()->AddCat(cat->id);
        // The two overloads ask different things: with an id, whether that cat is already placed;
        // without one, whether there is room for another. Once the limit is reached the loop goes
        // on granting cats but places no more.
        if (!User()->CheckDecoCat(cat->id) && User()->CheckDecoCat()) User()->AddDecoCat(cat->id);
        placed = User()->GetDecoCatCount();
    }
    ASSERT_EQ(placed, 12);
    int unplaced = 0;
    // Ends on the last unplaced cat in table order. The toast expected below names that cat, so
    // adding or reordering table rows can change the text.
    for (const auto* cat : cats)
        if (!User()->CheckDecoCat(cat->id)) unplaced = cat->id;
    auto* detail = Open<CatDetailUI>(
        UIType::CatDetailUI, std::make_shared<UIParamCatDetailData>(
                                 CatDetailInfoType::Inven,
                                 Tavo::CSVData::CSVDataManager::Instance()->GetCatData(unplaced), nullptr));
    Tap(detail, "PlaceButton");
    EXPECT_EQ(Toast(), "Pell ghost is placed to the maximum quantity.");
    EXPECT_FALSE(SavedPlaced(unplaced));
    EXPECT_EQ(User()->GetDecoCatCount(), 12);
}

TEST_F(CatScreensTest, TheTutorialsVisitClosesTheInventoryWithTheDetailButADetailFromTheCollectionDoesNot) {
    User()->AddCat(1001);  // the first cat drawn: InvenCat and CatDetail are due
    ASSERT_TRUE(User()->CheckTutorial(TutorialType::InvenCat));
    InventoryUI* inven = Open<InventoryUI>(UIType::InventoryUI);
    ASSERT_TRUE(inven->tutorialInvenObj->activeSelf());
    Shot("cat_inventory_tutorial_en");

    // A detail opened from the collection over the inventory: information only, and the
    // inventory's steps and the inventory itself are left alone.
    Open<CatCollectionUI>(UIType::CatCollectionUI);
    auto* collection = UI()->GetUI<CatCollectionUI>(UIType::CatCollectionUI);
    CatCollectionUI_Slot* first = Rows(collection)[0];
    Tap(first->catSlots[1]->gameObject());  // Tofu, not owned
    Frames(40);
    // This pointer is used again for the second opening further down, so the test relies on the
    // detail screen being the same object each time.
    CatDetailUI* detail = Detail();
    ASSERT_TRUE(UI()->IsOpen(UIType::CatDetailUI));
    EXPECT_TRUE(Shown(detail, "ConfirmButton"));
    EXPECT_FALSE(Shown(detail, "PlaceButton"));
    EXPECT_FALSE(Shown(detail, "RecallButton"));
    EXPECT_TRUE(User()->CheckTutorial(TutorialType::InvenCat)) << "not consumed by an information detail";
    Tap(detail, "ConfirmButton");
    Frames(30);
    EXPECT_TRUE(UI()->IsOpen(UIType::InventoryUI));
    EXPECT_TRUE(User()->CheckTutorial(TutorialType::CatDetail));
    // The collection lies over the inventory and has to be gone before the inventory's cell can be
    // tapped.
    collection->Close();
    Frames(30);

    // From the inventory: the detail counts InvenCat, marks OK, and OK closes both.
    Tap(Cells(inven)[0]->gameObject());
    Frames(40);
    EXPECT_EQ(TutorialCount(TutorialType::InvenCat), 1);
    EXPECT_TRUE(detail->tutorialObj->activeSelf());
    Shot("cat_detail_tutorial_en");
    Tap(detail, "ConfirmButton");
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::CatDetailUI));
    EXPECT_FALSE(UI()->IsOpen(UIType::InventoryUI));
    EXPECT_EQ(TutorialCount(TutorialType::CatDetail), 1);
}

TEST_F(CatScreensTest, ACollectionIsClaimedOnceWhenEveryCatIsOwned) {
    User()->AddCat(1001);
    User()->AddCat(1002);
    CatCollectionUI* screen = Open<CatCollectionUI>(UIType::CatCollectionUI);
    ASSERT_FALSE(Rows(screen).empty());
    CatCollectionUI_Slot* row = Rows(screen)[0];
    // Ties the top row to collection 1, the id whose saved claim is read after the reward is paid.
    ASSERT_EQ(row->CollectionData()->id, 1);
    EXPECT_TRUE(row->catSlots[2]->gameObject()->activeSelf());
    EXPECT_FALSE(row->catSlots[3]->gameObject()->activeSelf()) << "three cats: two cells hidden";
    EXPECT_EQ(row->progressTexts[0]->text, "2/3");
    EXPECT_FALSE(row->rewardOnOffUI->IsOn());
    EXPECT_EQ(row->rewardOnOffUI->texts[0]->text, "10");
    // The balance is kept as a baseline through both openings, so the checks measure only what the
    // claim pays: nothing at 2/3, then the 10 shown on the button.
    const int energy = User()->GetDrawCount();
    Tap(row, "ClaimButton");
    EXPECT_EQ(User()->GetDrawCount(), energy) << "not claimable yet";
    screen->Close();
    Frames(30);

    User()->AddCat(1003);
    screen = Open<CatCollectionUI>(UIType::CatCollectionUI);
    // Fetched again after reopening, since the scroll need not give the first collection the same
    // slot object as before.
    row = Rows(screen)[0];
    EXPECT_EQ(row->progressTexts[0]->text, "3/3");
    EXPECT_TRUE(row->rewardOnOffUI->IsOn());
    EXPECT_TRUE(row->onOffUI->IsOn());
    ASSERT_GE(Rows(screen).size(), 3u);
    EXPECT_EQ(Rows(screen)[2]->rewardOnOffUI->texts[0]->text, "300");
    Shot("collection_claim_en");
    Tap(row, "ClaimButton");
    EXPECT_EQ(User()->GetDrawCount(), energy + 10);
    EXPECT_EQ(Saved(DefsValue::KeyOf(DefsValue::saveCatCollection, 1), 0), 1);
    EXPECT_TRUE(row->completeObj->activeSelf());
    EXPECT_FALSE(row->rewardOnOffUI->gameObject()->activeSelf());
    EXPECT_EQ(row->progressTexts[0]->text, "");
    // Calls the handler directly, so that the refusal to pay twice is tested in the handler itself
    // and not through the button being out of reach.
    row->OnClickBtnGetReward();
    EXPECT_EQ(User()->GetDrawCount(), energy + 10) << "paid once";
}

// Each row's claim button carries the picture of what its reward pays (energy, fish or gold) beside
// the amount, and no other.
TEST_F(CatScreensTest, EveryCollectionRewardShowsAnIconOfWhatItPays) {
    CatCollectionUI* screen = Open<CatCollectionUI>(UIType::CatCollectionUI);
    const auto rows = Rows(screen);
    ASSERT_GE(rows.size(), 3u);
    std::set<RewardType> seen;
    for (CatCollectionUI_Slot* row : rows) {
        const RewardType paid = row->CollectionData()->reward_type;
        SCOPED_TRACE(row->CollectionData()->id);
        seen.insert(paid);
        for (RewardType kind : {RewardType::Gold, RewardType::Fish, RewardType::DrawCount}) {
            // The icon is found by name, "Reward" plus the enum value's name, so renaming either
            // the value or the object in the content breaks the lookup.
            engine::GameObject* icon =
                Find(row->gameObject(), "Reward" + std::string(BasePlatform::Util::EnumName(kind)));
            ASSERT_NE(icon, nullptr) << BasePlatform::Util::EnumName(kind);
            // Asks for activity in the whole hierarchy: the paid icon fails too if a parent hides
            // it, while the other two must stay hidden.
            EXPECT_EQ(icon->activeInHierarchy(), kind == paid) << BasePlatform::Util::EnumName(kind);
            auto* image = icon->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_NE(image->sprite, nullptr) << BasePlatform::Util::EnumName(kind);
        }
    }
    // Without this, a table whose rows all paid the same kind would pass the loop while two of the
    // icons were never seen switched on.
    EXPECT_EQ(seen.size(), 3u) << "the rows shown pay energy, fish and gold";
}

}  // namespace
