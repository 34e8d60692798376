/*
 * Runs the Application loop headless and checks the order and content of its callbacks. The
 * fixture fills AppCallbacks with recorders that append to log and steps, and Script writes the
 * timed input that a run plays back. A test sets its options, may hook onFrame to look at the
 * static Input and SystemClock in mid-run, then calls Run and compares the records. Input, Screen
 * and SystemClock outlive a run, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"

using namespace engine;

namespace {

// Headless runs with a recorder behind every callback.
class HeadlessRun : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("catcards_app_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        options.headless = true;
        options.saveDir = _dir.string();
        Input::Reset();
        SystemClock::SetFixed(*DateTime::FromParts(2024, 5, 1, 12, 0, 0));
        // The step is stored before onFrame is called, so the index is size - 1 and the first
        // frame is 0. onFrame is looked up on each call, which lets a test set it after SetUp.
        callbacks.frame = [this](double dt) {
            steps.push_back(dt);
            log.push_back("frame " + std::to_string(steps.size() - 1));
            if (onFrame) onFrame(static_cast<int>(steps.size() - 1));
        };
        // The entry includes the clock, so a test can see on which side of a clock move the call
        // came.
        callbacks.pause = [this](bool paused) {
            std::string now = SystemClock::UtcNow().ToInvariantString();
            log.push_back(std::string(paused ? "pause " : "resume ") + now);
        };
        callbacks.quit = [this] { log.push_back("quit"); };
        callbacks.screenshot = [this](const std::string& path) {
            log.push_back("screenshot " + path);
            // One reserved name plays the failing screenshot. Other paths report success, though
            // no picture is written.
            return path != "fail.png";
        };
    }
    void TearDown() override {
        SystemClock::Reset();
        Input::Reset();
        Screen::Reset();
        std::filesystem::remove_all(_dir);
    }

    // Call this before Run, which takes the path from options. A second call replaces the earlier
    // script, as opening the stream truncates the file.
    void Script(const std::string& text) {
        options.scriptPath = (_dir / "script.txt").string();
        std::ofstream(options.scriptPath) << text;
    }

    // Each call makes a new Application, so one test can do several runs. The records are not
    // cleared in between.
    int Run() {
        Application app;
        return app.Run(options, callbacks);
    }

    AppOptions options;
    AppCallbacks callbacks;
    std::vector<double> steps;
    std::vector<std::string> log;
    std::function<void(int frame)> onFrame;

  private:
    std::filesystem::path _dir;
};

}  // namespace

TEST_F(HeadlessRun, RunsTheGivenFramesAtTheFixedStepThenQuits) {
    options.frames = 5;
    options.step = 0.05;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(steps, std::vector<double>(5, 0.05));
    EXPECT_EQ(log.back(), "quit");
    // No script sets a screen size here, so this is the headless default. The flipped y in the tap
    // test depends on this height.
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
}

TEST_F(HeadlessRun, ZeroFramesStillQuits) {
    options.frames = 0;
    EXPECT_EQ(Run(), 0);
    // The whole log is compared, so this also shows that no frame ran: 0 is a count and not "no
    // limit".
    EXPECT_EQ(log, std::vector<std::string>{"quit"});
}

TEST_F(HeadlessRun, BackgroundPausesAroundAClockMoveWithoutSkippingFrames) {
    // The pause must see the old time and the resume the new one, 3600 seconds later at 13:00:00.
    // Taking 60 seconds off in frame 3 then gives 12:59:00.
    Script("at frame 2 background 3600\nat frame 3 clock -60\n");
    options.frames = 4;
    std::vector<std::string> clocks;
    onFrame = [&](int) { clocks.push_back(SystemClock::UtcNow().ToInvariantString()); };
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> expected{
        "frame 0", "frame 1", "pause 2024-05-01 12:00:00", "resume 2024-05-01 13:00:00", "frame 2",
        "frame 3", "quit"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(clocks[1], "2024-05-01 12:00:00");
    EXPECT_EQ(clocks[2], "2024-05-01 13:00:00");
    EXPECT_EQ(clocks[3], "2024-05-01 12:59:00");
    EXPECT_EQ(steps, std::vector<double>(4, 1.0 / 60.0));  // the frame after the pause is a normal step
}

TEST_F(HeadlessRun, ATapArrivesAsDownThenUpWithTheYFlipped) {
    // Scripts count y from the top and Input from the bottom: 200 becomes 1280 - 200 = 1080.
    Script("at frame 1 tap 100 200\n");
    options.frames = 4;
    std::vector<std::string> seen;
    onFrame = [&](int f) {
        for (const PointerEvent& e : Input::pointerEvents()) {
            seen.push_back(std::to_string(f) + (e.phase == PointerPhase::Down ? " down " : " up ") +
                           std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)));
        }
        if (f == 1) {
            EXPECT_TRUE(Input::pointerHeld());
        } else if (f == 3) {
            EXPECT_FALSE(Input::pointerHeld());
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 down 100,1080", "2 up 100,1080"}));
}

// A scripted key goes down and up within one frame, so GetKey and GetKeyDown report the same
// frame. A tap, in contrast, spreads over two.
TEST_F(HeadlessRun, EscapeIsAKeyDownForExactlyOneFrame) {
    Script("at frame 2 key escape\n");
    options.frames = 5;
    std::vector<int> downFrames, heldFrames;
    onFrame = [&](int f) {
        if (Input::GetKeyDown(Key::Escape)) downFrames.push_back(f);
        if (Input::GetKey(Key::Escape)) heldFrames.push_back(f);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(downFrames, std::vector<int>{2});
    EXPECT_EQ(heldFrames, std::vector<int>{2});
}

TEST_F(HeadlessRun, AHoldIsCancelledByABackgroundPause) {
    // The press is still held when the pause comes in frame 2, and its own release is due only
    // afterwards.
    Script("at frame 0 down 10 10\nat frame 2 background 5\nat frame 3 up 10 10\n");
    options.frames = 4;
    std::vector<PointerPhase> phases;
    onFrame = [&](int) {
        for (const PointerEvent& e : Input::pointerEvents()) phases.push_back(e.phase);
    };
    EXPECT_EQ(Run(), 0);
    // No Up after the pause: the press was let go as a Cancel, the late Up is dropped.
    EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Cancel}));
}

TEST_F(HeadlessRun, ScreenshotsComeAfterTheirFrameAndQuitEndsTheRun) {
    // The scripted quit lets frame 2 finish along with the steps due in it, so two.png still comes
    // before the quit callback. The 100 frames are far more than the run should reach.
    Script("at frame 1 screenshot one.png\nat frame 2 quit\nat frame 2 screenshot two.png\n");
    options.frames = 100;
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> expected{
        "frame 0", "frame 1", "screenshot one.png", "frame 2", "screenshot two.png", "quit"};
    EXPECT_EQ(log, expected);
}

TEST_F(HeadlessRun, WithoutAFrameCountARunEndsWithTheFrameOfItsScriptsLastStep) {
    struct Case {
        const char* script;
        // Counts frames, so it is one more than the index of the last: a lone step at frame 4
        // gives 5. A script without timed steps still runs one frame.
        size_t frames;
    };
    const Case cases[] = {
        {"at frame 3 tap 10 10\n", 5},  // the tap is released in frame 4
        {"at frame 2 tap 10 10\nat frame 6 screenshot one.png\n", 7},
        {"at frame 1 drag 10 10 10 200 5\n", 7},  // the drag's last move and release are in frame 6
        {"at frame 4 background 600\n", 5},
        {"screen 720 1280\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The records pile up over the runs of one test, so each case starts by emptying them.
        steps.clear();
        log.clear();
        Script(c.script);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(steps.size(), c.frames);
        EXPECT_EQ(log.back(), "quit");
    }
}

TEST_F(HeadlessRun, AFailedScreenshotFailsTheRun) {
    LogCapture capture;
    Script("at frame 0 screenshot fail.png\n");
    options.frames = 2;
    // The exit code is 1 for a run that finished with a failed screenshot, and 2 below for a
    // script that could not be read.
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(capture.Contains("screenshot 'fail.png' failed"));
    EXPECT_EQ(steps.size(), 2u);  // the run goes on
}

TEST_F(HeadlessRun, ABadScriptStopsBeforeAnythingStarts) {
    LogCapture capture;
    // The first line is valid, so an empty log shows that the whole script is read before any of
    // it is played.
    Script("at frame 0 tap 1 2\nat frame one tap 1 2\n");
    options.frames = 3;
    EXPECT_EQ(Run(), 2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("script.txt:2: bad frame number 'one'"));

    // Open gives the same code by itself and hands the message to the caller through error.
    Application app;
    std::string error;
    EXPECT_EQ(app.Open(options, error), 2);
    EXPECT_NE(error.find(":2:"), std::string::npos);
}

TEST_F(HeadlessRun, QuitFromAFrameEndsAfterThatFrame) {
    // Neither a frame count nor a script is set, so Quit alone decides the length. The request
    // takes effect once frame 2 is done, which makes three frames.
    onFrame = [](int f) {
        if (f == 2) Application::Quit();
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_FALSE(Application::quitRequested());  // cleared for the next run
}

// A quit asked for where no Application runs (a game's quit popup in a test without
// the loop) is no request of a later Application's run; one asked for once the
// Application exists, before Run, still ends the run before its first frame.
TEST_F(HeadlessRun, AQuitAskedForBeforeTheApplicationExistedIsForgotten) {
    options.frames = 3;
    // Run creates its Application after this call, and that drops the request.
    Application::Quit();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(steps.size(), 3u);

    steps.clear();
    Application app;
    // Here the Application already exists, so the request stands and no frame runs.
    Application::Quit();
    EXPECT_EQ(app.Run(options, callbacks), 0);
    EXPECT_TRUE(steps.empty());
}

namespace {

// A game sent to the background may be ended there: what it saved is in the
// main save file itself, not only in the file's write-ahead log, once it is paused.
TEST_F(HeadlessRun, GoingToTheBackgroundPutsTheSaveOnTheDisk) {
    std::string path = options.saveDir + "/save.db";
    std::string copy = options.saveDir + "/copy.db";
    ASSERT_TRUE(SaveStore::Open(path));
    Script("at frame 2 background 5\n");
    options.frames = 4;
    onFrame = [&](int frame) {
        // Saved one frame before the pause and copied one frame after it. Only save.db is copied,
        // while the store is still open, so a value held just in the write-ahead log would be
        // missing from the copy.
        if (frame == 1) SaveStore::SetInt("SaveGold", 41);
        if (frame == 3) std::filesystem::copy_file(path, copy);
    };
    EXPECT_EQ(Run(), 0);
    // SaveStore is static, so the original is closed before the copy is opened. The 41 read back
    // can then come only from the copied file.
    SaveStore::Close();
    ASSERT_TRUE(SaveStore::Open(copy));
    EXPECT_EQ(SaveStore::GetInt("SaveGold"), 41);
    SaveStore::Close();
}

}  // namespace
