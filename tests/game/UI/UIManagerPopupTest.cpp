// The screen manager's stacking: popups above screens in list order, the one
// OnlyPopup, force-top screens above everything, the back key's decisions, and
// closing with destruction.
#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "tests/game/UI/UITestEnv.h"

namespace {

using uitest::RecordingScreen;

// Registers a small set of screens whose open type and force-top flag decide where each one lands,
// then opens and closes them and checks the popup list, the drawing order and the cache. Lifecycle
// calls are counted from the shared event record, which shows whether a screen was loaded again or
// only reopened. Many checks come straight after a call, because the lists change at once, while
// activation and destruction are checked after further frames.
class UIManagerPopupTest : public uitest::UITestEnv {
  protected:
    void SetUp() override {
        UITestEnv::SetUp();
        // A test may register a type again to replace these settings, as the closing tests do to
        // add a hide motion.
        Register(UIType::MenuUI, {.openType = UIOpenType::Menu});
        Register(UIType::TitleUI, {.openType = UIOpenType::Menu});
        Register(UIType::ShopUI, {.openType = UIOpenType::OnlyPopup});
        Register(UIType::DecoInventoryUI, {.openType = UIOpenType::OnlyPopup});
        Register(UIType::InventoryUI, {.openType = UIOpenType::MultiPopup});
        Register(UIType::CatDetailUI, {.openType = UIOpenType::MultiPopup});
        Register(UIType::CardGuideUI, {.openType = UIOpenType::MultiPopup, .forceTop = true});
        Register(UIType::ExitGamePopupUI, {.openType = UIOpenType::MultiPopup});
        Register(UIType::WorldUI, {.openType = UIOpenType::Menu});
        Register(UIType::RewardAnimationUI, {.openType = UIOpenType::Menu});
        Register(UIType::ToastMessageUI, {.openType = UIOpenType::Menu, .forceTop = true});
        Register(UIType::GameLoadingUI, {.openType = UIOpenType::Menu});
    }
    // The screens open back to back with no frame between them, so the order of the arguments is
    // the order of the requests. The two frames afterwards let the openings proceed before a test
    // looks.
    void Open(std::initializer_list<UIType> types) {
        for (UIType t : types) manager->OpenUI(t);
        Frames(2);
    }
    // Counts the recorded events that begin with prefix. The match must be at position 0, so
    // "InventoryUI.Init" does not also count "DecoInventoryUI.Init".
    int Count(const std::string& prefix) {
        int n = 0;
        for (const auto& e : uitest::Events())
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

TEST_F(UIManagerPopupTest, PopupsLieAboveScreensInListOrder) {
    Open({UIType::MenuUI, UIType::InventoryUI, UIType::ShopUI, UIType::CatDetailUI});
    // InventoryUI was opened before ShopUI, but an OnlyPopup goes to the head of the list, so
    // ShopUI comes first and the MultiPopups follow in opening order.
    EXPECT_EQ(PopupTypes(), (std::vector<UIType>{UIType::ShopUI, UIType::InventoryUI, UIType::CatDetailUI}));
    EXPECT_LT(Order(UIType::MenuUI), Order(UIType::ShopUI));
    EXPECT_LT(Order(UIType::ShopUI), Order(UIType::InventoryUI))
        << "the OnlyPopup lies below every MultiPopup";
    EXPECT_LT(Order(UIType::InventoryUI), Order(UIType::CatDetailUI));

    // Opening an open MultiPopup again moves it on top and runs its opening again.
    manager->OpenUI(UIType::InventoryUI, std::make_shared<UIParamIndicatorData>(1.0f));
    EXPECT_EQ(PopupTypes(), (std::vector<UIType>{UIType::ShopUI, UIType::CatDetailUI, UIType::InventoryUI}));
    EXPECT_GT(Order(UIType::InventoryUI), Order(UIType::CatDetailUI));
    EXPECT_EQ(Count("InventoryUI.OpenStart"), 2);
    EXPECT_NE(Screen(UIType::InventoryUI)->lastParam, nullptr) << "with the new request";
    EXPECT_EQ(Count("InventoryUI.Init"), 1) << "loaded once";

    // Menu screens never enter the list.
    EXPECT_TRUE(manager->IsOpenPopup());
    // The types passed in are the ones to disregard: InventoryUI is open and not named, so the
    // answer is true. Once all three open popups are named, nothing is left and the answer is
    // false.
    EXPECT_TRUE(manager->IsOpenedPoup({UIType::ShopUI, UIType::CatDetailUI}));
    EXPECT_FALSE(manager->IsOpenedPoup({UIType::ShopUI, UIType::CatDetailUI, UIType::InventoryUI}));
}

TEST_F(UIManagerPopupTest, OneOnlyPopupAtATime) {
    Open({UIType::ShopUI, UIType::InventoryUI});
    manager->OpenUI(UIType::DecoInventoryUI);
    // The list and the open state change inside the call; the object itself is only checked for
    // being inactive after two more frames.
    EXPECT_FALSE(manager->IsOpen(UIType::ShopUI)) << "the old OnlyPopup is closed";
    EXPECT_EQ(PopupTypes(), (std::vector<UIType>{UIType::DecoInventoryUI, UIType::InventoryUI}));
    EXPECT_LT(Order(UIType::DecoInventoryUI), Order(UIType::InventoryUI));
    Frames(2);
    EXPECT_FALSE(Active(UIType::ShopUI));

    // Opening the OnlyPopup that heads the list only re-runs its opening and ordering.
    manager->OpenUI(UIType::DecoInventoryUI);
    // Replacing the old OnlyPopup must not apply when the old and the new are the same screen, or
    // the request would close the very popup it opens.
    EXPECT_TRUE(manager->IsOpen(UIType::DecoInventoryUI));
    EXPECT_EQ(PopupTypes(), (std::vector<UIType>{UIType::DecoInventoryUI, UIType::InventoryUI}));
    Frames(2);
    EXPECT_TRUE(Active(UIType::DecoInventoryUI));
}

// Force-top is separate from the open type: ToastMessageUI is a Menu screen and CardGuideUI a
// MultiPopup, yet both are drawn above popups opened after them.
TEST_F(UIManagerPopupTest, ForceTopScreensLieAboveEveryPopup) {
    Open({UIType::ToastMessageUI, UIType::CardGuideUI, UIType::InventoryUI, UIType::ShopUI});
    EXPECT_GT(Order(UIType::CardGuideUI), Order(UIType::InventoryUI));
    EXPECT_GT(Order(UIType::ToastMessageUI), Order(UIType::ShopUI));
    EXPECT_GT(Order(UIType::CardGuideUI), Order(UIType::ToastMessageUI)) << "the latest force-top on top";
    // Opened twice without closing: held once; one close removes it.
    manager->OpenUI(UIType::ToastMessageUI);
    EXPECT_GT(Order(UIType::ToastMessageUI), Order(UIType::CardGuideUI));
    ASSERT_EQ(manager->ForceTopList().size(), 2u);
    manager->CloseUI(UIType::ToastMessageUI);
    EXPECT_EQ(manager->ForceTopList().size(), 1u);
    // CardGuideUI is drawn above InventoryUI but was opened before it, so it comes earlier in the
    // list. Drawing order and list order can differ for force-top popups.
    EXPECT_EQ(PopupTypes(), (std::vector<UIType>{UIType::ShopUI, UIType::CardGuideUI, UIType::InventoryUI}))
        << "a force-top popup keeps its place in the popup list";
}

// One press does one thing: it closes the last popup in the list, or opens the quit popup when the
// list is empty. The quit popup is itself a MultiPopup, so the next press closes it by the same
// rule.
TEST_F(UIManagerPopupTest, BackKeyClosesTheTopPopupOrTogglesTheQuitPopup) {
    Open({UIType::MenuUI, UIType::InventoryUI, UIType::CatDetailUI});
    KeyBack();
    EXPECT_FALSE(manager->IsOpen(UIType::CatDetailUI)) << "the topmost popup closes";
    EXPECT_TRUE(manager->IsOpen(UIType::InventoryUI));
    KeyBack();
    EXPECT_FALSE(manager->IsOpen(UIType::InventoryUI));
    EXPECT_FALSE(manager->IsOpen(UIType::ExitGamePopupUI));

    // No popup: ask to quit; pressed again, the quit popup is the top popup and closes.
    KeyBack();
    EXPECT_TRUE(manager->IsActivated(UIType::ExitGamePopupUI));
    Frames(2);
    KeyBack();
    EXPECT_FALSE(manager->IsOpen(UIType::ExitGamePopupUI));
    EXPECT_TRUE(manager->IsOpen(UIType::MenuUI)) << "the back key never closes a Menu screen";
}

// With the title open, the top-popup rule is skipped and the key only toggles the quit popup.
// InventoryUI therefore stays open through both presses, although it is in the popup list.
TEST_F(UIManagerPopupTest, BackKeyOnTheTitleNeverClosesPopups) {
    Open({UIType::TitleUI, UIType::InventoryUI});
    KeyBack();
    EXPECT_TRUE(manager->IsOpen(UIType::InventoryUI));
    EXPECT_TRUE(manager->IsActivated(UIType::ExitGamePopupUI));
    Frames(2);
    KeyBack();
    EXPECT_FALSE(manager->IsOpen(UIType::ExitGamePopupUI)) << "closed by the quit-popup rule";
    EXPECT_TRUE(manager->IsOpen(UIType::InventoryUI));
}

TEST_F(UIManagerPopupTest, ADestroyedPopupIsDroppedAndTheBackKeyActsWithoutIt) {
    Open({UIType::InventoryUI});
    // The object is destroyed directly, without going through the manager's close. Destruction
    // takes effect with the frame that follows, and from then on the list must not count the dead
    // entry, or the back key would spend its press on it.
    engine::Destroy(Screen(UIType::InventoryUI)->gameObject());
    Frames(1);
    EXPECT_FALSE(manager->IsOpenPopup());
    KeyBack();
    EXPECT_TRUE(manager->IsActivated(UIType::ExitGamePopupUI));
}

TEST_F(UIManagerPopupTest, CloseDestroyDestroysWhenTheCloseEndsAndTheNextOpenLoadsAnew) {
    // The hide motion lasts 0.25 seconds, which opens a gap between the close request and the
    // destruction for the test to look into.
    Register(UIType::InventoryUI, {.hideTween = true, .hideGroups = {{{0.0f, 0.25f}}}});
    Open({UIType::InventoryUI});
    RecordingScreen* first = Screen(UIType::InventoryUI);
    // The reference reads null once its object is destroyed, so it can be checked later where the
    // raw pointer could not.
    engine::Ref<UIBase> firstRef(first);
    manager->CloseDestoryUI(first);
    EXPECT_TRUE(manager->IsCached(UIType::InventoryUI)) << "kept until its close ends";
    // Five frames end inside the 0.25 second motion; with the fifteen below, twenty frames run
    // past it.
    Frames(5);
    EXPECT_TRUE(firstRef.Get() != nullptr);
    Frames(15);
    EXPECT_EQ(firstRef.Get(), nullptr);
    EXPECT_FALSE(manager->IsCached(UIType::InventoryUI));
    manager->OpenUI(UIType::InventoryUI);
    // The second Init shows that a new screen was built instead of the old one being reused.
    EXPECT_EQ(Count("InventoryUI.Init"), 2);
}

// Two screens of one type exist for a while: the old one still playing its hide motion and the new
// one already in the cache. When the old one is finally destroyed, it may clear the cache entry
// only if that entry is still itself; otherwise the open new screen would be lost to the manager.
TEST_F(UIManagerPopupTest, ALateDestroyLeavesANewerScreenOfTheSameTypeCached) {
    Register(UIType::InventoryUI, {.hideTween = true, .hideGroups = {{{0.0f, 0.25f}}}});
    Open({UIType::InventoryUI});
    engine::Ref<UIBase> old(Screen(UIType::InventoryUI));
    manager->CloseDestoryUIAll();
    EXPECT_FALSE(manager->IsCached(UIType::InventoryUI)) << "emptied at once";
    EXPECT_TRUE(old.Get() != nullptr) << "destroyed only when its hide motion ends";
    manager->OpenUI(UIType::InventoryUI);
    engine::Ref<UIBase> fresh(Screen(UIType::InventoryUI));
    // Without two distinct objects the checks below would prove nothing, so the test stops here if
    // the old screen was reused.
    ASSERT_NE(fresh.Get(), old.Get());
    Frames(30);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(manager->GetUI<RecordingScreen>(UIType::InventoryUI), fresh.Get()) << "the new entry stays";
    EXPECT_TRUE(manager->IsOpen(UIType::InventoryUI));
}

TEST_F(UIManagerPopupTest, ModeChangeKeepsTheBaseScreensAndTheLoadingScreens) {
    Open({UIType::GameLoadingUI, UIType::InventoryUI, UIType::MenuUI});
    manager->ChangeModeCloseUIAll();  // before InitDefaultUI: the base list is empty
    Frames(2);
    EXPECT_TRUE(manager->IsCached(UIType::GameLoadingUI));
    EXPECT_FALSE(manager->IsCached(UIType::InventoryUI));
    // MenuUI is kept only through the base list, so it goes here and stays in the second half of
    // the test.
    EXPECT_FALSE(manager->IsCached(UIType::MenuUI));

    // Opens the four base screens and records them as the base list; their order in that list is
    // also their drawing order, apart from the force-top toast.
    manager->InitDefaultUI();
    EXPECT_EQ(manager->BaseUIList(),
              (std::vector<UIType>{UIType::MenuUI, UIType::WorldUI, UIType::RewardAnimationUI,
                                   UIType::ToastMessageUI}));
    EXPECT_LT(Order(UIType::MenuUI), Order(UIType::WorldUI));
    EXPECT_LT(Order(UIType::WorldUI), Order(UIType::RewardAnimationUI));
    Open({UIType::ShopUI, UIType::CardGuideUI});
    manager->ChangeModeCloseUIAll();
    Frames(2);
    for (UIType kept : {UIType::MenuUI, UIType::WorldUI, UIType::RewardAnimationUI, UIType::ToastMessageUI,
                        UIType::GameLoadingUI}) {
        // GameLoadingUI is excused from being open; for it only the cache entry below is required.
        EXPECT_TRUE(manager->IsOpen(kept) || kept == UIType::GameLoadingUI)
            << BasePlatform::Util::EnumName(kept);
        EXPECT_TRUE(manager->IsCached(kept)) << BasePlatform::Util::EnumName(kept);
    }
    EXPECT_FALSE(manager->IsCached(UIType::ShopUI));
    EXPECT_FALSE(manager->IsCached(UIType::CardGuideUI));
    // CardGuideUI was force-top as well, so closing it must also take it out of this list.
    EXPECT_TRUE(manager->ForceTopList().size() == 1u) << "the toast only";
}

// Covers three ways to fail: a type with no table entry, the None type, and an entry whose
// template cannot be loaded. Each must leave no open state and no cache entry, so that a later
// lookup gives null instead of a half-made screen.
TEST_F(UIManagerPopupTest, ScreensThatCannotLoadLeaveNothingBehind) {
    engine::LogCapture log;
    manager->OpenUI(UIType::IndicatorUI);  // no table entry
    manager->OpenUI(UIType::None);
    manager->OpenUI(UIType::CatCollectionUI);  // an entry without a template
    for (UIType t : {UIType::IndicatorUI, UIType::None, UIType::CatCollectionUI}) {
        EXPECT_FALSE(manager->IsOpen(t));
        EXPECT_FALSE(manager->IsCached(t));
        EXPECT_EQ(manager->GetUI(t), nullptr);
    }
    EXPECT_TRUE(log.Contains("IndicatorUI has no entry in the screen table"));
    EXPECT_TRUE(log.Contains("CatCollectionUI did not load"));
    manager->CloseUI(UIType::CatCollectionUI);  // never loaded: nothing
    manager->ClosePopup();                      // no popup: nothing
    EXPECT_FALSE(manager->IsOpenPopup());
}

TEST_F(UIManagerPopupTest, TheScreenTableNamesEveryScreenByItsFolder) {
    const auto& table = manager->ScreenTable();
    // The count is exact, so adding a screen to the table or removing one means changing this
    // number too.
    EXPECT_EQ(table.size(), 19u);
    EXPECT_EQ(table.count(UIType::None) + table.count(UIType::IndicatorUI), 0u);
    // An address is the common prefab root, the screen's folder and the type's own name, so
    // renaming a type also changes the path it loads from.
    EXPECT_EQ(table.at(UIType::MenuUI).Address(), "Assets/01BuiltInAssets/UI/Prefabs/Common/MenuUI.prefab");
    EXPECT_EQ(table.at(UIType::GameLoadingUI).Address(),
              "Assets/01BuiltInAssets/UI/Prefabs/Loading/GameLoadingUI.prefab");
    EXPECT_EQ(table.at(UIType::CatCollectionUI).Address(),
              "Assets/01BuiltInAssets/UI/Prefabs/Collection/CatCollectionUI.prefab");
    EXPECT_EQ(table.at(UIType::CardGuideUI).Address(),
              "Assets/01BuiltInAssets/UI/Prefabs/Card/CardGuideUI.prefab");
    EXPECT_EQ(table.at(UIType::DecoInventoryUI).Address(),
              "Assets/01BuiltInAssets/UI/Prefabs/Inven/DecoInventoryUI.prefab");
    EXPECT_EQ(table.at(UIType::ShopDetailUI).Address(),
              "Assets/01BuiltInAssets/UI/Prefabs/Shop/ShopDetailUI.prefab");
}

// Hiding switches off the drawing and the raycasts together, so an invisible canvas does not go on
// catching touches; showing must restore both.
TEST_F(UIManagerPopupTest, VisibleUITogglesTheCanvasAndItsInput) {
    manager->VisibleUI(false);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(manager->canvasGroup->blocksRaycasts);
    manager->VisibleUI(true);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(manager->canvasGroup->blocksRaycasts);
}

}  // namespace
