// The shop and its detail on the booted game and the real tables, driven by taps
// on their controls where they are drawn; purchases read back from the save.
#include <algorithm>

#include "engine/ui/Text.h"
#include "game/CSV/DecoData.h"
#include "game/Defs/DefsValue.h"
#include "game/UI/Common/NormalOnOffUI.h"
#include "game/UI/Shop/ShopDetailUI.h"
#include "game/UI/Shop/ShopUI.h"
#include "game/UI/Shop/ShopUI_Slot.h"
#include "game/UI/ToastMessage/ToastMessage.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"
#include "tests/game/UI/ScreensTestEnv.h"

namespace {

using Tavo::CSVData::DecoData;

// Works on live widgets: Cells reads the laid-out rows of the shop's recycling list, Price and Red
// read a cell's text, and the Saved helpers read the save rather than the user object in memory.
// The cells belong to rows that the list refills, so a test fetches them again after a tab change
// or a purchase before it looks at the new contents.
class ShopScreenTest : public ScreensTestEnv {
  protected:
    ShopUI* OpenShop() { return Open<ShopUI>(UIType::ShopUI); }
    // The cells of the rows in view, in grid order.
    std::vector<ShopUI_Slot*> Cells(ShopUI* shop) {
        std::vector<ShopUI_Slot*> out;
        // The list keeps its laid-out rows in index order, so appending row after row gives grid
        // order. Empty cells at the end of a last row are included, and a slot that is gone or of
        // another type is skipped by the cast.
        for (const auto& e : shop->verticalInfiniteScroll->ViewContentList())
            if (auto* row = dynamic_cast<ShopUI_SlotList*>(e.slot.Get()))
                for (const auto& cell : row->slots) out.push_back(cell.Get());
        return out;
    }
    static std::string Price(ShopUI_Slot* cell) { return cell->goldText->text; }
    // Looks at the green channel alone: a pale text counts as not red, while any colour with green
    // under 0.5 counts as red.
    static bool Red(ShopUI_Slot* cell) { return cell->goldText->color.g < 0.5f; }
    // A price out of reach is red and, for a player who cannot tell red, has its coin dulled.
    static bool OutOfReach(ShopUI_Slot* cell) {
        // An EXPECT, because an ASSERT returns void and would not compile in a function returning
        // bool. The mark is checked in the hierarchy, so the shop must be on screen when this is
        // called.
        EXPECT_EQ(cell->shortObj->activeInHierarchy(), Red(cell))
            << Price(cell) << ": the mark goes with the red";
        return Red(cell);
    }
    static int SavedGold() { return Saved(std::string(DefsValue::saveGold), 0); }
    // An owned decoration is saved as its own id under its own key. A missing key reads as 0,
    // which matches no real id.
    static bool SavedOwned(int id) { return Saved(DefsValue::KeyOf(DefsValue::saveDeco, id), 0) == id; }
    std::string Toast() {
        auto* toasts = UI()->GetUI<ToastMessageUI>(UIType::ToastMessageUI);
        // Empty until the toast screen and its slot exist. Afterwards this is the text last set,
        // whether or not the toast is still up, so an old message can be read back.
        if (!toasts || !toasts->messageSlot || !toasts->messageSlot->messageText) return {};
        return toasts->messageSlot->messageText->text;
    }
};

TEST_F(ShopScreenTest, ListsWhatIsForSaleCheapestFirstFiveToARowWithPricesColouredByGold) {
    // 800 equals the second price, which puts the test on the boundary between affordable and out
    // of reach.
    User()->AddGold(800);
    ShopUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ShownType(), DecoType::Tomb);
    // Five tombs for sale (the free stone tomb is not): one row.
    EXPECT_EQ(shop->DataCount(), 1);
    std::vector<ShopUI_Slot*> cells = Cells(shop);
    ASSERT_GE(cells.size(), 5u);
    std::vector<std::string> prices;
    prices.reserve(5);
    for (int i = 0; i < 5; ++i) prices.push_back(Price(cells[static_cast<size_t>(i)]));
    EXPECT_EQ(prices, (std::vector<std::string>{"150", "800", "2,500", "6,000", "15,000"}));
    EXPECT_FALSE(OutOfReach(cells[0]));
    EXPECT_FALSE(OutOfReach(cells[1])) << "800 with 800 gold is affordable";
    EXPECT_TRUE(OutOfReach(cells[2]));
    Shot("shop_en");

    // Gold spent elsewhere recolours the visible prices without a rebuild.
    User()->RemoveGold(1);
    // 799 is left, one short of the second price. The cells fetched before the change are read
    // again on purpose: the same cells must change colour.
    Frames(1);
    EXPECT_TRUE(OutOfReach(cells[1]));
    EXPECT_EQ(Price(cells[1]), "800");

    // The tab shown does nothing; Object lists eight: two rows, the last with three empty cells.
    Tap(shop, "Tab0");
    EXPECT_EQ(shop->DataCount(), 1);
    Tap(shop, "Tab2");
    EXPECT_EQ(shop->ShownType(), DecoType::Object);
    EXPECT_EQ(shop->DataCount(), 2);
    // Two rows of five make ten cells; indexes 8 and 9 have no decoration behind them and must
    // read Off.
    cells = Cells(shop);
    ASSERT_EQ(cells.size(), 10u);
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->DecoData() != nullptr, i < 8);
        EXPECT_EQ(cells[i]->lockOnOffUI->StateType(),
                  i < 8 ? OnOffLockStateType::On : OnOffLockStateType::Off);
    }
    // The next opening starts on the Tomb tab again.
    shop->Close();
    Frames(30);
    shop = OpenShop();
    EXPECT_EQ(shop->ShownType(), DecoType::Tomb);
}

TEST_F(ShopScreenTest, BuyingTakesTheGoldOnceMarksTheCellOwnedAndKeepsTheShopOpen) {
    // Past the tutorial, so buying keeps the shop open.
    User()->AddGold(1000);
    User()->BuyDeco(DefsValue::firstDecoId);
    // Read after the first purchase, so the later difference covers the lantern tomb alone. At
    // least 800 must be left here for its buy button to be on.
    const int gold = SavedGold();
    ShopUI* shop = OpenShop();
    std::vector<ShopUI_Slot*> cells = Cells(shop);
    ASSERT_EQ(cells[0]->DecoData()->id, DefsValue::firstDecoId);
    EXPECT_EQ(cells[0]->lockOnOffUI->StateType(), OnOffLockStateType::Lock);
    EXPECT_TRUE(cells[0]->completeObj->activeSelf());

    Tap(cells[1]->gameObject());  // the lantern tomb, 800
    Frames(40);
    auto* detail = UI()->GetUI<ShopDetailUI>(UIType::ShopDetailUI);
    ASSERT_TRUE(UI()->IsOpen(UIType::ShopDetailUI));
    EXPECT_EQ(detail->descText->text, "The number of card draw charges increases by 5.");
    EXPECT_TRUE(detail->buyOnOffUI->IsOn());
    Shot("shop_detail_en");
    // Two quick taps: the second lands while the popup plays its close motion.
    engine::GameObject* buy = Control(detail, "BuyButton");
    // The point is taken before the first tap, while the popup stands still; both taps then go to
    // the same place on the screen, whatever the button does in between.
    const engine::ScreenPoint at = Where(buy);
    input.Tap(at);
    Frames(2);
    input.Tap(at);
    Frames(40);
    EXPECT_EQ(SavedGold(), gold - 800) << "bought once";
    EXPECT_TRUE(SavedOwned(10002));
    // At most 200 gold is left after the purchase, so a second attempt could not be paid and would
    // leave the gold as it is. The toast would give it away where the gold check cannot.
    EXPECT_NE(Toast(), "Insufficient Gold.");
    EXPECT_FALSE(UI()->IsOpen(UIType::ShopDetailUI));
    EXPECT_TRUE(UI()->IsOpen(UIType::ShopUI));
    cells = Cells(shop);
    EXPECT_EQ(cells[1]->lockOnOffUI->StateType(), OnOffLockStateType::Lock) << "rebuilt as owned";
}

TEST_F(ShopScreenTest, TooLittleGoldShowsTheToastAndAnOwnedDecorationNeverBuysOrAsksForGold) {
    User()->AddGold(100);
    ShopUI* shop = OpenShop();
    Tap(Cells(shop)[0]->gameObject());
    Frames(40);
    auto* detail = UI()->GetUI<ShopDetailUI>(UIType::ShopDetailUI);
    EXPECT_FALSE(detail->buyOnOffUI->IsOn()) << "off when not affordable";
    EXPECT_EQ(detail->descText->text, "The amount of regular fish obtained increases by 10%.");
    // The button looks off but still takes the tap, and answers with the toast.
    Tap(detail, "BuyButton");
    EXPECT_EQ(Toast(), "Insufficient Gold.");
    EXPECT_EQ(SavedGold(), 100);
    EXPECT_FALSE(SavedOwned(DefsValue::firstDecoId));
    EXPECT_TRUE(UI()->IsOpen(UIType::ShopDetailUI)) << "the detail stays open";
    detail->Close();
    Frames(30);

    // Owned, and poorer than its price: no buy button, and no toast either.
    User()->AddGold(200);
    User()->BuyDeco(DefsValue::firstDecoId);
    // Whatever the purchase left is removed, so the player owns the tomb and has 0 gold.
    User()->RemoveGold(User()->GetGold());
    // A marker text: Toast returns the last message, so reading "-" at the end proves that no new
    // one replaced the earlier gold warning.
    ToastMessage::Show("-");
    Tap(Cells(shop)[0]->gameObject());
    Frames(40);
    EXPECT_FALSE(Shown(detail, "BuyButton"));
    EXPECT_FALSE(detail->nameText->text.empty());
    // The hidden button cannot be tapped, so its handler is called directly: it must itself refuse
    // an owned decoration, without a toast or a charge.
    detail->OnClickBtnBuy();
    EXPECT_EQ(Toast(), "-");
    EXPECT_EQ(SavedGold(), 0);
}

TEST_F(ShopScreenTest, TheTutorialMarksTheCheapestTombThenTheBuyButtonAndClosesTheShopOnPurchase) {
    // Exactly the price of the cheapest tomb, so the tutorial's purchase can go through.
    User()->AddGold(150);
    // CheckTutorial is true while a step is still due and turns false once it is counted.
    ASSERT_TRUE(User()->CheckTutorial(TutorialType::ShopDeco));
    ShopUI* shop = OpenShop();
    EXPECT_FALSE(User()->CheckTutorial(TutorialType::DecoShop)) << "opening counts the HUD's shop step";
    ASSERT_TRUE(shop->tutorialShopObj->activeSelf());
    ShopUI_Slot* first = Cells(shop)[0];
    EXPECT_NEAR(shop->tutorialShopTouchRt->position().x, first->rectTransform->position().x, 0.5f);
    EXPECT_NEAR(shop->tutorialShopTouchRt->position().y, first->rectTransform->position().y, 0.5f);
    Shot("shop_tutorial_en");

    Tap(first->gameObject());
    Frames(40);
    auto* detail = UI()->GetUI<ShopDetailUI>(UIType::ShopDetailUI);
    EXPECT_FALSE(shop->tutorialShopObj->activeSelf()) << "ShopDeco counted when the detail opened";
    EXPECT_TRUE(detail->tutorialObj->activeSelf());
    Tap(detail, "BuyButton");
    Frames(40);
    EXPECT_TRUE(SavedOwned(DefsValue::firstDecoId));
    EXPECT_FALSE(UI()->IsOpen(UIType::ShopUI)) << "the tutorial's purchase closes the shop";
    EXPECT_FALSE(User()->CheckTutorial(TutorialType::ShopDetail));
    // Read from the save as well: the step was counted once and the count was stored.
    EXPECT_EQ(
        Saved(DefsValue::KeyOf(DefsValue::saveTutorialCount, static_cast<int>(TutorialType::ShopDetail)), 0),
        1);
    EXPECT_TRUE(User()->CheckTutorial(TutorialType::DecoInven)) << "next: the decoration inventory";
}

TEST(ShopOrderTest, EqualPricesKeepTheirTableOrderAtEveryOpening) {
    std::vector<DecoData> rows(6);
    const int prices[6] = {500, 150, 500, 150, 500, 40};
    for (int i = 0; i < 6; ++i) {
        rows[static_cast<size_t>(i)].id = 100 + i;
        rows[static_cast<size_t>(i)].unlock_need_gold = prices[i];
    }
    std::vector<const DecoData*> listed;
    listed.reserve(rows.size());
    // The list points into rows, which must not grow or be reordered while the pointers are in
    // use.
    for (const DecoData& row : rows) listed.push_back(&row);
    ShopUI::SortForSale(listed);
    std::vector<int> ids;
    ids.reserve(listed.size());
    for (const DecoData* row : listed) ids.push_back(row->id);
    // 40 comes first (105), then the two at 150 (101, 103), then the three at 500 (100, 102, 104).
    // Within a price the ids keep rising, as in the table.
    EXPECT_EQ(ids, (std::vector<int>{105, 101, 103, 100, 102, 104}));
}

TEST(ShopTextTest, TombBuffSentences) {
    struct Case {
        BuffType buff;
        int value;
        const char* text;
    };
    // The Mul values are in hundredths of a percent: 1000 reads 10% and 250 reads 2.5%, with no
    // trailing zeros. The draw count is a plain number, and no buff gives an empty text.
    const Case cases[] = {
        {BuffType::Mul_Fish_Get, 1000, "The amount of regular fish obtained increases by 10%."},
        {BuffType::Mul_Fish_Get, 250, "The amount of regular fish obtained increases by 2.5%."},
        {BuffType::Attempt_Max_Count_Up, 2, "The number of card draw charges increases by 2."},
        {BuffType::Mul_Fever_Fish, 500, "The fish obtained during Fever increases by 5%."},
        {BuffType::Mul_Steal_Fish, 2500, "The fish obtained from stealing increases by 25%."},
        {BuffType::None, 100, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopDetailUI::TombBuffText(c.buff, c.value), c.text);
}

}  // namespace
