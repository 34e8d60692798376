// The decoration inventory on the booted game and the real tables: selecting,
// applying and releasing by taps, with the applied decorations read back from
// the save, and the tutorial's path through it.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CSV/DecoData.h"
#include "game/Defs/DefsValue.h"
#include "game/UI/Inven/DecoInventoryUI.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"
#include "tests/game/UI/ScreensTestEnv.h"

namespace {

// Drives the decoration inventory by taps and compares three views of the result: the marks on the
// cells, the player data in memory and the values in the save. The tests open the screen, flatten
// its rows into a list of cells, tap cells, tabs or buttons, then read the state back. Decorations
// are given to the player before the opening that should show them. The last test checks only the
// buff text and icon lookups, so it runs without the booted game.
class DecoInventoryScreenTest : public ScreensTestEnv {
  protected:
    DecoInventoryUI* OpenInventory() { return Open<DecoInventoryUI>(UIType::DecoInventoryUI); }
    // Flattens the scroll's rows into one list, in the order the scroll holds them, skipping any
    // slot that is not a row. With five cells to a row, the third cell of the second row is index
    // 7. The pointers are borrowed from the screen, so fetch them again after reopening it.
    std::vector<DecoInventoryUI_Slot*> Cells(DecoInventoryUI* inven) {
        std::vector<DecoInventoryUI_Slot*> out;
        for (const auto& e : inven->verticalInfiniteScroll->ViewContentList())
            if (auto* row = dynamic_cast<DecoInventoryUI_SlotList*>(e.slot.Get()))
                for (const auto& cell : row->slots) out.push_back(cell.Get());
        return out;
    }
    // Each decoration type has its own key, built from the base key and the type's number. The
    // fallback of 0 makes a key that was never written read as 0.
    static int SavedApplied(DecoType type) {
        return Saved(DefsValue::KeyOf(DefsValue::saveDecoApply, static_cast<int>(type)), 0);
    }
    static int TutorialCount(TutorialType type) {
        return Saved(DefsValue::KeyOf(DefsValue::saveTutorialCount, type), 0);
    }
    // Neither the toast screen nor its slot is checked for null, so call this only after an action
    // that raises a message.
    std::string Toast() {
        auto* toasts = UI()->GetUI<ToastMessageUI>(UIType::ToastMessageUI);
        return toasts->messageSlot->messageText->text;
    }
};

TEST_F(DecoInventoryScreenTest, TheTutorialLeadsFromTheBoughtTombToApplyingItAndClosing) {
    // The gold comes first because the purchase is paid from it.
    User()->AddGold(150);
    User()->BuyDeco(DefsValue::firstDecoId);
    DecoInventoryUI* inven = OpenInventory();
    ASSERT_NE(inven, nullptr);
    EXPECT_EQ(TutorialCount(TutorialType::DecoInven), 1) << "opening counts the HUD's step";
    std::vector<DecoInventoryUI_Slot*> cells = Cells(inven);
    // These stop the test on a mismatch, since everything below relies on index 0 being the
    // default tomb and index 1 the bought one.
    ASSERT_EQ(cells[0]->DecoData()->id, DefsValue::defaultTombDecoId);
    ASSERT_EQ(cells[1]->DecoData()->id, DefsValue::firstDecoId);
    EXPECT_TRUE(cells[0]->applyDecoObj->activeSelf()) << "the stone tomb is applied";
    EXPECT_FALSE(cells[1]->applyDecoObj->activeSelf());
    ASSERT_TRUE(inven->tutorialInvenObj->activeSelf());
    // Only the horizontal position is compared, to within half a unit.
    EXPECT_NEAR(inven->tutorialInvenTouchRt->position().x, cells[1]->rectTransform->position().x, 0.5f);
    EXPECT_FALSE(Shown(inven, "Buff"));
    EXPECT_FALSE(Shown(inven, "ApplyButton"));

    Tap(cells[1]->gameObject());
    EXPECT_EQ(inven->Selected()->id, DefsValue::firstDecoId);
    EXPECT_TRUE(cells[1]->selectObj->activeSelf());
    EXPECT_TRUE(Shown(inven, "Buff"));
    EXPECT_EQ(inven->buffValueText->text, "10%");
    EXPECT_TRUE(inven->tombIcon->gameObject()->activeSelf());
    EXPECT_FALSE(inven->tutorialInvenObj->activeSelf());
    EXPECT_TRUE(inven->tutorialWearObj->activeSelf()) << "the hint moves to the apply button";
    Shot("deco_inventory_en");

    Tap(inven, "ApplyButton");
    // The save and the player data are checked separately, so an apply that reaches only one of
    // them fails here.
    EXPECT_EQ(SavedApplied(DecoType::Tomb), DefsValue::firstDecoId);
    EXPECT_EQ(User()->GetApplayDeco(DecoType::Tomb), DefsValue::firstDecoId);
    EXPECT_TRUE(cells[1]->applyDecoObj->activeSelf());
    EXPECT_FALSE(cells[0]->applyDecoObj->activeSelf());
    EXPECT_FALSE(Shown(inven, "ApplyButton")) << "it is the applied one now";
    EXPECT_TRUE(inven->tutorialDecoInvenCloseObj->activeSelf());
    EXPECT_EQ(TutorialCount(TutorialType::InvenWear), 1);

    Tap(inven, "CloseButton");
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::DecoInventoryUI));
    EXPECT_EQ(TutorialCount(TutorialType::InvenDecoClose), 1);
}

TEST_F(DecoInventoryScreenTest, TheObjectTabsReleaseCellTakesTheAppliedObjectOff) {
    DecoInventoryUI* inven = OpenInventory();
    Tap(inven, "Tab2");
    std::vector<DecoInventoryUI_Slot*> cells = Cells(inven);
    ASSERT_EQ(cells.size(), 5u) << "no object owned: one row, the release cell first";
    // The row of five is one release cell, shown as Lock, and four empty cells, shown as Off.
    EXPECT_EQ(cells[0]->normalLockOnOffUI->StateType(), OnOffLockStateType::Lock);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(cells[i]->normalLockOnOffUI->StateType(), OnOffLockStateType::Off);
    Tap(cells[0]->gameObject());  // nothing applied: nothing changes
    EXPECT_EQ(User()->GetApplayDeco(DecoType::Object), 0);

    for (int id : {30001, 30008, 30002, 30003, 30004, 30005}) User()->AddDeco(id);
    // The screen is closed and opened again so that its list takes in the six new objects.
    inven->Close();
    Frames(30);
    inven = OpenInventory();
    Tap(inven, "Tab2");
    EXPECT_EQ(inven->Entries().size(), 7u) << "six objects and the release cell: two rows";
    cells = Cells(inven);
    // Index 0 is the release cell, so index 2 is the second object. It is 30008 although 30002 is
    // also owned, so the cells do not run in id order.
    Tap(cells[2]->gameObject());
    ASSERT_EQ(inven->Selected()->id, 30008);
    EXPECT_FALSE(Shown(inven, "Buff")) << "the flower pot has no buff";
    EXPECT_TRUE(inven->objectIcon->gameObject()->activeSelf());
    Tap(inven, "ApplyButton");
    EXPECT_EQ(SavedApplied(DecoType::Object), 30008);
    Shot("deco_inventory_objects_en");

    // Releasing takes effect on this tap alone, with no press of the apply button, and it also
    // clears the selection.
    Tap(cells[0]->gameObject());
    EXPECT_EQ(User()->GetApplayDeco(DecoType::Object), 0);
    // Only the old id is ruled out: the test does not fix what a release leaves in the save.
    EXPECT_NE(SavedApplied(DecoType::Object), 30008);
    EXPECT_EQ(inven->Selected(), nullptr);
    EXPECT_FALSE(Shown(inven, "ApplyButton"));
    EXPECT_FALSE(inven->objectIcon->gameObject()->activeSelf());
    EXPECT_FALSE(cells[2]->applyDecoObj->activeSelf());
}

// A cell refilled by a tab change shows the marks of what it now holds: the Object tab's release
// cell and empty cells carry no applied or selection mark left from the tomb that was there.
TEST_F(DecoInventoryScreenTest, ARefilledCellsMarksMatchWhatItShows) {
    User()->AddDeco(10002);  // not the tutorial's tomb: no hint over the picture
    User()->AddDeco(30001);
    struct Case {
        const char* what;
        const char* tab;
        // An index into Cells(), or -1 to change the tab with nothing tapped.
        int select;  // the cell selected on the Tomb tab before the change
    };
    const Case cases[] = {{"applied tomb, then the Object tab", "Tab2", -1},
                          {"applied tomb selected, then the Object tab", "Tab2", 0},
                          {"other tomb selected, then the Theme tab", "Tab1", 1}};
    // All cases share one booted game. None of them applies anything, so the stone tomb is still
    // the applied one when the next case opens the screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecoInventoryUI* inven = OpenInventory();
        std::vector<DecoInventoryUI_Slot*> cells = Cells(inven);
        ASSERT_TRUE(cells[0]->applyDecoObj->activeSelf()) << "the stone tomb is applied";
        if (c.select >= 0) Tap(cells[static_cast<size_t>(c.select)]->gameObject());
        Tap(inven, c.tab);
        for (DecoInventoryUI_Slot* cell : Cells(inven)) {
            const auto* deco = cell->DecoData();
            // Release and empty cells have no data, so the null check makes them expect no mark.
            // For the others the expectation comes from the player data, which keeps the check
            // valid on either tab.
            const bool applied = deco && User()->CheckApplayDeco(deco->deco_type, deco->id);
            EXPECT_EQ(cell->applyDecoObj->activeSelf(), applied) << (deco ? deco->id : 0);
            EXPECT_FALSE(cell->selectObj->activeSelf()) << (deco ? deco->id : 0) << ": nothing is selected";
        }
        if (c.select < 0) Shot("decor_objects_en");  // the Object tab as a player first sees it
        inven->Close();
        Frames(30);
    }
}

TEST_F(DecoInventoryScreenTest, TheAppliedDefaultCannotBeRemovedAndATabChangeClearsTheSelection) {
    DecoInventoryUI* inven = OpenInventory();
    std::vector<DecoInventoryUI_Slot*> cells = Cells(inven);
    Tap(cells[0]->gameObject());
    EXPECT_FALSE(Shown(inven, "ApplyButton")) << "already applied";
    EXPECT_FALSE(Shown(inven, "Buff")) << "the stone tomb has no buff";
    // The button is hidden and Tap() refuses hidden objects, so the handler is called directly to
    // reach its refusal.
    inven->OnClickBtnApplyDeco();
    EXPECT_EQ(Toast(), "The default decorations cannot be removed.");
    EXPECT_EQ(User()->GetApplayDeco(DecoType::Tomb), DefsValue::defaultTombDecoId);

    Tap(inven, "Tab1");
    EXPECT_EQ(inven->Selected(), nullptr);
    EXPECT_FALSE(inven->tombIcon->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(inven, "ApplyButton"));
}

TEST(DecoInventoryTextTest, BuffLinesAndIcons) {
    struct Case {
        BuffType buff;
        int value;
        const char* text;
        const char* icon;
    };
    // Percentage buffs are stored in hundredths of a percent, without trailing zeros in the text:
    // 250 gives "2.5%" and 5000 gives "50%". The count buff shows its plain value with a plus
    // sign. The cast value 9 still takes the percentage form, so 100 gives "1%".
    const Case cases[] = {
        {BuffType::Mul_Fish_Get, 250, "2.5%", "fish_up"},
        {BuffType::Attempt_Max_Count_Up, 1, "+1", "card_up"},
        {BuffType::Mul_Fever_Fish, 5000, "50%", "fever_up"},
        {BuffType::Mul_Steal_Fish, 1500, "15%", "steal_up"},
        {static_cast<BuffType>(9), 100, "1%", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecoInventoryUI::BuffValueText(c.buff, c.value), c.text);
        EXPECT_EQ(DecoInventoryUI::GetBuffIcon(c.buff), c.icon);
    }
}

}  // namespace
