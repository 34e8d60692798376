// The screen lifecycle as a player's frames see it: when the opening and the
// closing end for screens with and without motions, the order of the request's
// callbacks, and the interruptions (re-open while closing, close while opening,
// a close-end callback that opens the screen again).
#include "tests/game/UI/UITestEnv.h"

namespace {

using uitest::Motion;
using uitest::RecordingScreen;
using uitest::ScreenSpec;

class UIBaseTimingTest : public uitest::UITestEnv {};

struct TimingCase {
    const char* name;
    ScreenSpec spec;
    int openFrames;   // frames from OpenUI until openEnd
    int closeFrames;  // frames from CloseUI until closeEnd
};

TEST_F(UIBaseTimingTest, OpenAndCloseEndAfterTheirMotions) {
    // 60 frames a second: a 0.3 s motion ends on the 18th frame, a 0.25 s one on the 15th.
    const TimingCase cases[] = {
        {"no motion: both end at the next frame's end", {}, 1, 1},
        {"show 0.3 s; close without the hide motion", {.showGroups = {{{0.0f, 0.3f}}}}, 18, 1},
        {"show 0.3 s, hide 0.25 s played",
         {.hideTween = true, .showGroups = {{{0.0f, 0.3f}}}, .hideGroups = {{{0.0f, 0.25f}}}},
         18,
         15},
        {"a delay counts", {.showGroups = {{{0.2f, 0.3f}}}}, 30, 1},
        {"the longest group decides, whichever it is",
         {.showGroups = {{{0.0f, 0.5f}}, {{0.0f, 0.2f}}}},
         30,
         1},
        {"hide motion asked for but empty", {.hideTween = true, .showGroups = {{{0.0f, 0.3f}}}}, 18, 1},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Register(UIType::InventoryUI, c.spec);
        std::vector<std::string> calls;
        auto note = [&calls](const char* what) {
            return [&calls, what](UIBase* s) {
                ASSERT_NE(s, nullptr);
                calls.push_back(what);
            };
        };
        manager->OpenUI(UIType::InventoryUI, nullptr, note("openStart"), note("openEnd"), note("closeStart"),
                        note("closeEnd"));
        EXPECT_EQ(calls, std::vector<std::string>{"openStart"});
        EXPECT_TRUE(Active(UIType::InventoryUI));
        EXPECT_EQ(FramesUntil([&] { return calls.size() == 2; }), c.openFrames);
        manager->CloseUI(UIType::InventoryUI);
        EXPECT_FALSE(manager->IsOpen(UIType::InventoryUI)) << "out of the open set when the close starts";
        EXPECT_TRUE(Active(UIType::InventoryUI)) << "still visible until the close ends";
        EXPECT_EQ(FramesUntil([&] { return calls.size() == 4; }), c.closeFrames);
        EXPECT_EQ(calls, (std::vector<std::string>{"openStart", "openEnd", "closeStart", "closeEnd"}));
        EXPECT_FALSE(Active(UIType::InventoryUI));
        EXPECT_EQ(Screen(UIType::InventoryUI)->BaseData(), nullptr) << "the request is dropped";
        manager->CloseDestoryUIAll();
        Frames(1);
    }
}

TEST_F(UIBaseTimingTest, ClosingWithoutTheHideMotionLetsTheNextOpeningPlayAgain) {
    Register(UIType::InventoryUI, {.showGroups = {{{0.0f, 0.3f}}}});
    for (int round = 0; round < 2; ++round) {
        manager->OpenUI(UIType::InventoryUI);
        EXPECT_EQ(FramesUntil([&] { return Logged("InventoryUI.OpenEnd"); }), 18) << "round " << round;
        manager->CloseUI(UIType::InventoryUI);
        Frames(2);
        for (UITween* t : Screen(UIType::InventoryUI)->Tweens())
            EXPECT_EQ(t->UiMotionType(), UITween::E_UIMotionType::None);
        uitest::Events().clear();
    }
}

TEST_F(UIBaseTimingTest, ReopeningWhileClosingKeepsTheScreenAndDropsThatClose) {
    Register(UIType::InventoryUI,
             {.hideTween = true, .showGroups = {{{0.0f, 0.3f}}}, .hideGroups = {{{0.0f, 0.25f}}}});
    int closeEnds = 0;
    manager->OpenUI(UIType::InventoryUI, nullptr, nullptr, nullptr, nullptr, [&](UIBase*) { ++closeEnds; });
    Frames(20);
    manager->CloseUI(UIType::InventoryUI);
    Frames(5);
    manager->OpenUI(UIType::InventoryUI);
    Frames(60);
    EXPECT_EQ(closeEnds, 0) << "the interrupted close never ends";
    EXPECT_TRUE(manager->IsOpen(UIType::InventoryUI));
    EXPECT_TRUE(Active(UIType::InventoryUI));
    EXPECT_FALSE(Logged("InventoryUI.CloseEnd"));
}

TEST_F(UIBaseTimingTest, ClosingWhileOpeningSkipsThatOpeningsEnd) {
    Register(UIType::InventoryUI, {.showGroups = {{{0.0f, 0.3f}}}});
    int openEnds = 0;
    manager->OpenUI(UIType::InventoryUI, nullptr, nullptr, [&](UIBase*) { ++openEnds; });
    Frames(5);
    manager->CloseUI(UIType::InventoryUI);
    Frames(60);
    EXPECT_EQ(openEnds, 0);
    EXPECT_FALSE(Active(UIType::InventoryUI));
}

TEST_F(UIBaseTimingTest, ACloseEndThatReopensTheScreenIsNotUndone) {
    Register(UIType::InventoryUI);
    int reopenedEnds = 0;
    auto reopen = [&](UIBase*) {
        manager->OpenUI(UIType::InventoryUI, std::make_shared<UIParamIndicatorData>(2.0f), nullptr,
                        [&](UIBase*) { ++reopenedEnds; });
    };
    manager->OpenUI(UIType::InventoryUI, nullptr, nullptr, nullptr, nullptr, reopen);
    Frames(2);
    manager->CloseUI(UIType::InventoryUI);
    Frames(3);
    EXPECT_TRUE(manager->IsOpen(UIType::InventoryUI));
    EXPECT_TRUE(Active(UIType::InventoryUI));
    ASSERT_NE(Screen(UIType::InventoryUI)->BaseData(), nullptr) << "the new request stands";
    EXPECT_NE(Screen(UIType::InventoryUI)->BaseData()->param, nullptr);
    EXPECT_EQ(reopenedEnds, 1) << "the new opening runs to its end";
}

TEST_F(UIBaseTimingTest, CloseEndActionsRunAtEveryCloseAndAClosedScreenClosesAtOnce) {
    Register(UIType::InventoryUI);
    manager->OpenUI(UIType::InventoryUI);
    Frames(2);
    int runs = 0;
    Screen(UIType::InventoryUI)->AddOnCloseEnd([&] { ++runs; });
    for (int i = 0; i < 2; ++i) {
        manager->OpenUI(UIType::InventoryUI);
        Frames(2);
        manager->CloseUI(UIType::InventoryUI);
        Frames(2);
    }
    EXPECT_EQ(runs, 2);
    // Closing a closed screen runs its close again, which ends within the call.
    manager->CloseUI(UIType::InventoryUI);
    EXPECT_EQ(runs, 3);
}

TEST_F(UIBaseTimingTest, HideAndShowWithoutClosing) {
    Register(UIType::InventoryUI, {.showGroups = {{{0.0f, 0.2f}}}, .hideGroups = {{{0.0f, 0.25f}}}});
    manager->OpenUI(UIType::InventoryUI);
    Frames(20);
    RecordingScreen* screen = Screen(UIType::InventoryUI);

    // Hide(false) waits for the hide motion, then deactivates; the screen stays open.
    EXPECT_TRUE(manager->HideUI(UIType::InventoryUI));
    EXPECT_TRUE(screen->HasPendingHide());
    EXPECT_EQ(FramesUntil([&] { return !Active(UIType::InventoryUI); }), 15);
    EXPECT_TRUE(manager->IsOpen(UIType::InventoryUI));
    // Hide on a screen whose own flag is off does nothing.
    screen->Hide(false);
    EXPECT_FALSE(screen->HasPendingHide());

    // Show brings it back and cancels a pending hide end.
    EXPECT_TRUE(manager->ShowUI(UIType::InventoryUI));
    EXPECT_TRUE(Active(UIType::InventoryUI));
    manager->HideUI(UIType::InventoryUI);
    Frames(3);
    manager->ShowUI(UIType::InventoryUI);
    EXPECT_FALSE(screen->HasPendingHide());
    Frames(30);
    EXPECT_TRUE(Active(UIType::InventoryUI));

    // Hide(true) deactivates at once although the motion started.
    screen->Hide(true);
    EXPECT_FALSE(Active(UIType::InventoryUI));
    manager->ShowUI(UIType::InventoryUI);
    // Groups already in the hide state start nothing: Hide(false) deactivates at once.
    screen->Hide(false);
    Frames(20);
    manager->ShowUI(UIType::InventoryUI);
    for (UITween* t : screen->Tweens()) t->Hide(nullptr);
    screen->Hide(false);
    EXPECT_FALSE(Active(UIType::InventoryUI));

    // A closed type can be neither shown nor hidden.
    manager->CloseUI(UIType::InventoryUI);
    EXPECT_FALSE(manager->ShowUI(UIType::InventoryUI));
    EXPECT_FALSE(manager->HideUI(UIType::InventoryUI));
}

}  // namespace
