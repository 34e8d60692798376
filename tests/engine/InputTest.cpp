/*
 * Checks how each frame's batch of pointer and key events becomes state that can be polled: went
 * down, is held, went up. The state is static, so the fixture resets it around each of its tests.
 * A call to BeginFrame replaces the down and up flags, while held state and the pointer position
 * carry over to later frames. InputInjector drives the same state through its own BeginFrame,
 * spreading a gesture over several calls.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

}  // namespace

TEST_F(InputTest, PointerDownHeldUpAcrossFrames) {
    Input::BeginFrame({PointerEvent{PointerPhase::Down, {10, 20}}});
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_EQ(Input::touchCount(), 1);

    Input::BeginFrame({PointerEvent{PointerPhase::Move, {15, 25}}});
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), (ScreenPoint{15, 25}));

    Input::BeginFrame({PointerEvent{PointerPhase::Up, {16, 26}}});
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::touchCount(), 1);  // the lifted finger still counts in its last frame

    Input::BeginFrame({});
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::pointerPosition(), (ScreenPoint{16, 26}));  // the last position stays
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, UnpairedEventsAreDroppedSoDownAndUpAlwaysPair) {
    // A second Down while held (script plus mouse), an Up with nothing held: both dropped.
    Input::BeginFrame({PointerEvent{PointerPhase::Up, {1, 1}}, PointerEvent{PointerPhase::Down, {2, 2}},
                       PointerEvent{PointerPhase::Down, {3, 3}}, PointerEvent{PointerPhase::Up, {4, 4}},
                       PointerEvent{PointerPhase::Cancel, {5, 5}}});
    // Up (1,1) finds nothing held and goes; Down (2,2) starts the press, so Down (3,3) goes; Up
    // (4,4) ends it, which leaves Cancel (5,5) with nothing to cancel.
    std::vector<PointerEvent> expected{{PointerPhase::Down, {2, 2}}, {PointerPhase::Up, {4, 4}}};
    EXPECT_EQ(Input::pointerEvents(), expected);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    // Held is the state after the whole batch, while the down and up flags record what happened
    // within it, so both flags can be set here.
    EXPECT_FALSE(Input::pointerHeld());
}

// The pairing rule covers Down, Up and Cancel only: a Move with nothing held is kept.
TEST_F(InputTest, HoverMovesAreReportedAndMoveThePointer) {
    Input::BeginFrame({PointerEvent{PointerPhase::Move, {7, 8}}});
    EXPECT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), (ScreenPoint{7, 8}));
}

TEST_F(InputTest, KeysArePressedForOneFrameAndRepeatsIgnored) {
    Input::BeginFrame({KeyEvent{Key::Escape, true}, KeyEvent{Key::Q, false}});
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyUp(Key::Q));  // never pressed

    Input::BeginFrame({KeyEvent{Key::Escape, true}});  // auto repeat
    // The key was already held when the second press arrived, so that press does not count as a
    // new one.
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));

    Input::BeginFrame({KeyEvent{Key::Escape, false}});
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));

    // Pressed and released within one frame: seen as down and up, not held.
    Input::BeginFrame({KeyEvent{Key::Space, true}, KeyEvent{Key::Space, false}});
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, ReleaseEventsLetGoOfEverythingHeld) {
    Input::BeginFrame({PointerEvent{PointerPhase::Down, {5, 6}}, KeyEvent{Key::W, true}});
    // This only builds the batch; the pointer and the key stay held until the batch goes through
    // BeginFrame. One event is returned for each held thing, here two.
    auto release = Input::ReleaseEvents();
    ASSERT_EQ(release.size(), 2u);
    Input::BeginFrame(release);
    // The held pointer ends with Cancel at its last position rather than Up, yet pointerUp still
    // reports it.
    EXPECT_EQ(Input::pointerEvents().at(0), (PointerEvent{PointerPhase::Cancel, {5, 6}}));
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_TRUE(Input::ReleaseEvents().empty());
}

TEST_F(InputTest, InjectorTapAndPressKeySpanTwoFrames) {
    InputInjector in;
    in.Tap({100, 200});
    in.PressKey(Key::Escape);
    // The tap and the key press were queued together and run side by side: both go down in this
    // call and both come up in the next, not one after the other.
    in.BeginFrame();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    in.BeginFrame();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), (ScreenPoint{100, 200}));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    in.BeginFrame();
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST(KeyNames, RoundTripAndAliases) {
    // Casting each index to Key relies on the key values running from 0 to kKeyCount - 1 without
    // gaps. A key without a unique name fails here.
    for (int i = 0; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("Back"), Key::Escape);
    EXPECT_EQ(KeyFromName("ESCAPE"), Key::Escape);
    EXPECT_EQ(KeyFromName("return"), Key::Enter);
    EXPECT_EQ(KeyFromName("Y"), Key::Y);
    // Unknown and empty names give an empty result instead of some default key.
    EXPECT_FALSE(KeyFromName("hyper"));
    EXPECT_FALSE(KeyFromName(""));
}
