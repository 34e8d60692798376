#include <gtest/gtest.h>

#include "engine/platform/WindowLayout.h"

using namespace engine;
using namespace engine::platform;

TEST(WindowLayout, InitialSizeFitsTheDesktopAt9By16) {
    struct Case {
        PixelSize usable;
        PixelSize expected;
    };
    const Case cases[] = {
        {{1920, 1050}, {513, 912}},                              // a 1080p desktop with a panel
        {{3840, 2100}, {720, 1280}},                             // never above the layout size
        {{800, 600}, {279, 496}},    {{400, 2000}, {198, 352}},  // a narrow desktop limits by width
        {{100, 100}, {180, 320}},                                // never below the minimum
    };
    for (const Case& c : cases) {
        PixelSize s = InitialWindowSize(c.usable);
        EXPECT_EQ(s, c.expected) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(s.width * 16, s.height * 9);
    }
}

TEST(WindowLayout, GameRectLetterboxesAnyShape) {
    EXPECT_EQ(GameRect({540, 960}), (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(GameRect({1080, 1920}), (PixelRect{0, 0, 1080, 1920}));  // HiDPI: the same shape
    EXPECT_EQ(GameRect({1000, 960}), (PixelRect{230, 0, 540, 960}));   // bars left and right
    EXPECT_EQ(GameRect({540, 1200}), (PixelRect{0, 120, 540, 960}));   // bars top and bottom
    EXPECT_EQ(GameRect({0, 0}).width, 1);
}

TEST(WindowLayout, MousePointsMapToBottomLeftGamePixels) {
    bool inside = false;
    // Plain window: top-left corner is the top of the screen.
    EXPECT_EQ(WindowToScreen(0, 0, {540, 960}, {540, 960}, inside), (ScreenPoint{0, 960}));
    EXPECT_TRUE(inside);
    // HiDPI: one point is two pixels.
    EXPECT_EQ(WindowToScreen(10, 20, {540, 960}, {1080, 1920}, inside), (ScreenPoint{20, 1880}));
    // Pillarboxed: the bar on the left is outside, the game area starts at x 230.
    EXPECT_EQ(WindowToScreen(230, 960 - 1, {1000, 960}, {1000, 960}, inside), (ScreenPoint{0, 1}));
    EXPECT_TRUE(inside);
    WindowToScreen(100, 100, {1000, 960}, {1000, 960}, inside);
    EXPECT_FALSE(inside);
}
