#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "tests/support/ScopedAppIdentity.h"

using namespace engine;

namespace {

// Selects SDL's dummy video driver for one test and puts the old choice back. Dummy rather than
// offscreen: offscreen loads Mesa's EGL, whose allocations LeakSanitizer reports once it is unloaded.
class DummyVideo {
  public:
    DummyVideo() {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) _old = old;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideo() {
        if (_old)
            ::setenv("SDL_VIDEODRIVER", _old->c_str(), 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
    }

  private:
    std::optional<std::string> _old;
};

}  // namespace

// Opens the real window driver with no display, runs a few frames and closes it.
TEST(WindowDriver, OpensAndRunsAFewFrames) {
    DummyVideo video;

    AppOptions options;
    options.frames = 3;
    options.saveDir = std::filesystem::temp_directory_path().string();
    Application app;
    std::string error;
    if (app.Open(options, error) != 0) GTEST_SKIP() << "SDL video cannot start here: " << error;
    // The screen is the game area of the window: portrait, 9:16.
    EXPECT_EQ(Screen::width() * 16, Screen::height() * 9);

    std::vector<double> steps;
    int quits = 0, pauses = 0;
    AppCallbacks callbacks;
    callbacks.pause = [&](bool) { ++pauses; };
    callbacks.frame = [&](double dt) { steps.push_back(dt); };
    callbacks.quit = [&] { ++quits; };
    EXPECT_EQ(app.Run(options, callbacks), 0);
    ASSERT_EQ(steps.size(), 3u);
    for (double dt : steps) {
        EXPECT_GE(dt, 0.0);
        EXPECT_LE(dt, 1.0 / 3.0);
    }
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(pauses, 0);  // the window's own start-up hide/show events are no pause
    Screen::Reset();
}

// The window takes the icon the identity names (here the one the build puts in its content);
// an icon that is not there costs one line, and the window opens and runs all the same.
TEST(WindowDriver, SetsTheIconOrGoesOnWithoutIt) {
    DummyVideo video;
    const struct {
        const char* id;
        const char* icon;
        int lines;  // naming the icon
    } cases[] = {{"catcards", "catcards.svg", 0}, {"test", "no-icon.svg", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        ScopedAppIdentity app(
            {.name = "Test", .id = c.id, .version = {}, .about = {}, .userAgent = {}, .icon = c.icon});
        AppOptions options;
        options.frames = 2;
        options.saveDir = std::filesystem::temp_directory_path().string();
        LogCapture log;
        int frames = 0;
        {
            Application shell;
            std::string error;
            if (shell.Open(options, error) != 0) GTEST_SKIP() << "SDL video cannot start here: " << error;
            AppCallbacks callbacks;
            callbacks.frame = [&](double) { ++frames; };
            EXPECT_EQ(shell.Run(options, callbacks), 0);
        }
        Screen::Reset();
        EXPECT_EQ(frames, 2);
        EXPECT_EQ(log.Count(c.icon), c.lines);
        EXPECT_EQ(log.Count("icon"), c.lines) << "nothing else goes wrong with it";
    }
}
