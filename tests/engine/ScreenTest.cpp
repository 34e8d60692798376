/*
 * Checks the static screen size and safe area, measured from the bottom left, and the tokens that
 * keep audio device handlers subscribed. The screen test resets Screen at both ends so that its
 * sizes don't leak into other tests.
 */
#include <gtest/gtest.h>

#include "engine/app/AudioDeviceEvents.h"
#include "engine/app/Screen.h"

using namespace engine;

TEST(Screen, SafeAreaIsTheFullScreenUntilSetAndStaysOnScreen) {
    Screen::Reset();
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 720, 1280}));
    Screen::SetSafeArea({0, 60, 720, 1160});
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 60, 720, 1160}));
    Screen::SetSize(540, 960);  // the window shrank: the set area is clipped, never off screen
    // The set area reached up to 60 + 1160 = 1220; cut at 960 it keeps 960 - 60 = 900.
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 60, 540, 900}));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 540, 960}));
    EXPECT_EQ(Screen::FromTopLeft(10, 0), (ScreenPoint{10, 960}));
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::Reset();
}

TEST(AudioDeviceEvents, TokensUnsubscribeAndHandlersMayRemoveOthers) {
    std::vector<std::string> calls;
    AudioDeviceEvents::Subscription second;
    auto first = AudioDeviceEvents::Subscribe([&](const AudioDeviceChange& c) {
        calls.push_back(c.added ? "first+" : "first-");
        second.Reset();  // removed during the dispatch: must not be called
    });
    second = AudioDeviceEvents::Subscribe([&](const AudioDeviceChange&) { calls.push_back("second"); });
    AudioDeviceEvents::Dispatch({true, false, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"first+"}));
    {
        // The subscription moves with the token: first no longer holds it, the handler still gets
        // the next change, and leaving the block unsubscribes it.
        auto moved = std::move(first);
        // The moved-from subscription is what this checks.
        EXPECT_FALSE(first.active());  // NOLINT(bugprone-use-after-move)
        AudioDeviceEvents::Dispatch({false, false, 1});
    }
    AudioDeviceEvents::Dispatch({true, false, 2});  // every token is gone
    EXPECT_EQ(calls, (std::vector<std::string>{"first+", "first-"}));
}
