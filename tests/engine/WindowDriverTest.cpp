#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"

using namespace engine;

// Opens the real window driver on SDL's offscreen (or dummy) video driver, never a real display.
TEST(WindowDriver, OpensAndRunsAFewFrames) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != "offscreen" && driver != "dummy") GTEST_SKIP() << "not a display-free video driver";

    AppOptions options;
    options.frames = 3;
    options.saveDir = std::filesystem::temp_directory_path().string();
    Application app;
    std::string error;
    if (app.Open(options, error) != 0) GTEST_SKIP() << "SDL video cannot start here: " << error;
    // The screen is the game area of the window: portrait, 9:16.
    EXPECT_EQ(Screen::Width() * 16, Screen::Height() * 9);

    std::vector<double> steps;
    int quits = 0;
    AppCallbacks callbacks;
    callbacks.frame = [&](double dt) { steps.push_back(dt); };
    callbacks.quit = [&] { ++quits; };
    EXPECT_EQ(app.Run(options, callbacks), 0);
    ASSERT_EQ(steps.size(), 3u);
    for (double dt : steps) {
        EXPECT_GE(dt, 0.0);
        EXPECT_LE(dt, 1.0 / 3.0);
    }
    EXPECT_EQ(quits, 1);
    Screen::Reset();
}
