/*
 * Checks a text format for scripted input: Script::Parse turns lines such as "at frame 3 tap 100
 * 200" into steps sorted by frame and stage, and ScriptPlayer hands them out one frame at a time.
 * A failed parse returns nothing and fills the error text. Taking a step removes it from the
 * player, so the tests ask for frames in rising order. Script positions count from the top left
 * and the player's events from the bottom left, so PlayFrame turns them back before orders are
 * compared.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/app/Screen.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"

using namespace engine;

namespace {

// On a failed parse the test is marked failed and goes on with an empty Script, so callers needn't
// check the optional before using the result.
Script MustParse(std::string_view text) {
    std::string error;
    auto script = Script::Parse(text, "t.txt", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : Script();
}

// A compact text of every step: "F:down 1,2" etc., for comparing orders.
std::vector<std::string> Describe(const Script& s) {
    std::vector<std::string> out;
    for (const ScriptStep& step : s.steps()) {
        std::string d = std::to_string(step.frame) + ":";
        if (auto* p = std::get_if<ScriptPointer>(&step.action)) {
            // Indexed by the enum's value, so the names must stay in the order in which the phases
            // are declared.
            static const char* kPhase[] = {"down", "move", "up", "cancel"};
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s %g,%g", kPhase[static_cast<int>(p->phase)], p->x, p->y);
            d += buf;
        } else if (auto* k = std::get_if<ScriptKey>(&step.action)) {
            d += std::string(k->down ? "keydown " : "keyup ") + std::string(KeyName(k->key));
        } else if (auto* b = std::get_if<ScriptBackground>(&step.action)) {
            d += "background " + std::to_string(static_cast<int>(b->seconds));
        } else if (auto* c = std::get_if<ScriptClock>(&step.action)) {
            d += "clock " + std::to_string(static_cast<int>(c->seconds));
        } else if (auto* shot = std::get_if<ScriptScreenshot>(&step.action)) {
            d += "screenshot " + shot->path;
        } else if (auto* drag = std::get_if<ScriptDrag>(&step.action)) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "drag %g,%g %g,%g %lld", drag->x1, drag->y1, drag->x2, drag->y2,
                          static_cast<long long>(drag->frames));
            d += buf;
        } else {
            // What is left counts as a quit, so a new kind of step needs its own branch above or
            // it will be printed as one.
            d += "quit";
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace

TEST(Script, EveryCommandExpandsToTimedSteps) {
    Script s = MustParse(
        "# a session\n"
        "\n"
        "at frame 3 tap 100 200   # the start button\n"
        "at frame 5 down 1.5 2\n"
        "at frame 6 up 1.5 2\n"
        "\tat  frame 7 drag 0 0 30 60 3\n"
        "at frame 10 key escape\n"
        "at frame 10 key Q\n"
        "at frame 12 background 3600\n"
        "at frame 12 clock -60\n"
        "at frame 12 clock +5\n"
        "at frame 12 screenshot shots/after home.png\n"
        "at frame 12 quit\r\n");
    // A tap or key is written once but gives two steps, the second one frame later: the tap at 3
    // becomes down at 3 and up at 4. A drag stays a single step. Both keys go down in frame 10
    // before either comes up in 11. Q is read as q, +5 as 5, the file name keeps its space, and
    // the carriage return at the end is dropped.
    std::vector<std::string> expected{"3:down 100,200",
                                      "4:up 100,200",
                                      "5:down 1.5,2",
                                      "6:up 1.5,2",
                                      "7:drag 0,0 30,60 3",
                                      "10:keydown escape",
                                      "10:keydown q",
                                      "11:keyup escape",
                                      "11:keyup q",
                                      "12:background 3600",
                                      "12:clock -60",
                                      "12:clock 5",
                                      "12:screenshot shots/after home.png",
                                      "12:quit"};
    EXPECT_EQ(Describe(s), expected);
    EXPECT_EQ(s.steps()[0].line, 3);
    EXPECT_FALSE(s.coordinateScreen());
}

TEST(Script, StepsAreOrderedByFrameAndStageWhateverTheFileOrder) {
    // Written out of order: the tap at 5 comes first in the file, the tap at 4 whose up lands in 5
    // second. The earlier tap's up must still precede the new down, or the second tap would be lost.
    Script s = MustParse(
        "at frame 5 quit\n"
        "at frame 5 tap 9 9\n"
        "at frame 4 tap 1 1\n"
        "at frame 5 background 1\n");
    // Within frame 5 the stage decides: background comes before the input and quit after it,
    // although quit stands first in the text and background last.
    std::vector<std::string> expected{"4:down 1,1", "5:background 1", "5:up 1,1",
                                      "5:down 9,9", "5:quit",         "6:up 9,9"};
    EXPECT_EQ(Describe(s), expected);
}

TEST(Script, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"at frame 1 tap 1 2\nat frame x tap 1 2", "t.txt:2: bad frame number 'x'"},
        {"at frame -1 quit", "t.txt:1: bad frame number '-1'"},
        {"\n\n# c\nat frame 1 tapp 1 2", "t.txt:4: unknown action 'tapp'"},
        {"tap 1 2", "t.txt:1: expected 'at frame F ACTION'"},
        {"at frame 2", "t.txt:1: expected 'at frame F ACTION'"},
        {"at frame 1 tap 1", "t.txt:1: 'tap' needs X Y"},
        {"at frame 1 tap 1 2 3", "t.txt:1: too many values after 'tap'"},
        {"at frame 1 down a 2", "t.txt:1: bad number 'a' in 'down'"},
        {"at frame 1 tap nan 2", "t.txt:1: bad number 'nan' in 'tap'"},
        {"at frame 1 drag 0 0 1 1 0", "t.txt:1: bad frame count '0' in 'drag'"},
        {"at frame 1 drag 0 0 1 1 2.5", "t.txt:1: bad frame count '2.5' in 'drag'"},
        {"at frame 1 key hyper", "t.txt:1: unknown key 'hyper'"},
        {"at frame 1 key", "t.txt:1: 'key' needs a key name"},
        {"at frame 1 background -5", "t.txt:1: 'background' needs seconds from 0"},
        {"at frame 1 clock soon", "t.txt:1: bad number 'soon' in 'clock'"},
        {"at frame 1 screenshot", "t.txt:1: 'screenshot' needs a file name"},
        {"at frame 1 quit now", "t.txt:1: too many values after 'quit'"},
        {"screen 720", "t.txt:1: expected 'screen W H'"},
        {"screen 0 1280", "t.txt:1: expected 'screen W H'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, "t.txt", error)) << c.text;
        // Only the start is compared, so a message may add detail after it.
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " gave: " << error;
    }
}

TEST(Script, LoadReportsAMissingFile) {
    std::string error;
    EXPECT_FALSE(Script::Load("/nonexistent/dir/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

TEST(ScriptPlayer, ConvertsToBottomLeftAndScalesFromTheScriptScreen) {
    Screen::SetSize(540, 960);
    ScriptPlayer player(MustParse("screen 720 1280\nat frame 0 down 720 0\nat frame 1 up 360 1280\n"));
    auto f0 = player.TakeInput(0);
    ASSERT_EQ(f0.size(), 1u);
    // The script's 720x1280 maps to 540x960, a factor of 0.75 both ways. The point 720,0 becomes
    // 540,0 from the top, which is y = 960 from the bottom; 360,1280 becomes 270,960 and so y = 0.
    EXPECT_EQ(std::get<PointerEvent>(f0[0]), (PointerEvent{PointerPhase::Down, {540, 960}}));
    auto f1 = player.TakeInput(1);
    ASSERT_EQ(f1.size(), 1u);
    EXPECT_EQ(std::get<PointerEvent>(f1[0]), (PointerEvent{PointerPhase::Up, {270, 0}}));
    EXPECT_EQ(player.remaining(), 0u);
    Screen::Reset();
}

namespace {

// This frame's input as "down 1,2" (top-left pixels), for comparing orders.
std::vector<std::string> PlayFrame(ScriptPlayer& player, int64_t frame) {
    std::vector<std::string> out;
    for (const InputEvent& e : player.TakeInput(frame)) {
        if (const auto* p = std::get_if<PointerEvent>(&e)) {
            static const char* kPhase[] = {"down", "move", "up", "cancel"};
            char buf[64];
            // Flips y back to the script's direction: on a screen 1280 high, a position of 1260
            // prints as 20.
            std::snprintf(buf, sizeof buf, "%s %g,%g", kPhase[static_cast<int>(p->phase)], p->position.x,
                          static_cast<float>(Screen::height()) - p->position.y);
            out.push_back(buf);
        } else if (const auto* k = std::get_if<KeyEvent>(&e)) {
            out.push_back(std::string(k->down ? "keydown " : "keyup ") + std::string(KeyName(k->key)));
        }
    }
    return out;
}

}  // namespace

// The player tells ahead of a frame whether its end takes a screenshot (so that frame is drawn),
// whatever else the frame holds, and forgets a screenshot once it is taken.
TEST(ScriptPlayer, ScreenshotAfterLooksAheadWithoutTakingTheStep) {
    ScriptPlayer player(MustParse("at frame 2 tap 5 5\nat frame 2 screenshot a.png\nat frame 4 quit\n"));
    EXPECT_FALSE(player.ScreenshotAfter(1));
    EXPECT_TRUE(player.ScreenshotAfter(2));
    EXPECT_TRUE(player.ScreenshotAfter(2)) << "looking takes nothing";
    player.TakeInput(2);
    EXPECT_TRUE(player.ScreenshotAfter(2)) << "the frame's input is no screenshot";
    EXPECT_EQ(player.Take(2, ScriptStage::AfterFrame).size(), 1u);
    EXPECT_FALSE(player.ScreenshotAfter(2)) << "taken";
    EXPECT_FALSE(player.ScreenshotAfter(4)) << "a quit is no screenshot";
}

TEST(ScriptPlayer, ADragPlaysItsMovesFrameByFrameAmongTheOtherSteps) {
    Screen::Reset();
    // The tap written for frame 2 releases in frame 3 after the drag's last move and up (the drag was
    // written for an earlier frame), and before the down written for frame 3.
    ScriptPlayer player(
        MustParse("at frame 3 down 9 9\n"
                  "at frame 2 tap 5 5\n"
                  "at frame 0 drag 0 0 30 60 3\n"
                  "at frame 1 key escape\n"));
    using V = std::vector<std::string>;
    // Three frames for 30,60 make steps of 10,20: down in frame 0, moves in 1, 2 and 3, and the up
    // in frame 3 right after the last move. The key's up in frame 2 precedes the tap's down
    // because the key was written for frame 1.
    EXPECT_EQ(PlayFrame(player, 0), (V{"down 0,0"}));
    EXPECT_EQ(PlayFrame(player, 1), (V{"move 10,20", "keydown escape"}));
    EXPECT_EQ(PlayFrame(player, 2), (V{"move 20,40", "keyup escape", "down 5,5"}));
    EXPECT_EQ(PlayFrame(player, 3), (V{"move 30,60", "up 30,60", "up 5,5", "down 9,9"}));
    EXPECT_EQ(PlayFrame(player, 4), V{});
    EXPECT_EQ(player.remaining(), 0u);
}

TEST(Script, ALongDragIsOneStepHoweverManyFramesItLasts) {
    // 300 drags of the longest kind used to expand to 30 million steps.
    std::string text;
    for (int i = 0; i < 300; ++i) text += "at frame " + std::to_string(i) + " drag 0 0 700 1200 100000\n";
    Script s = MustParse(text);
    // One step per drag however long it is; the player works out the moves as frames are played,
    // so the step count follows the number of lines.
    EXPECT_EQ(s.steps().size(), 300u);
    ScriptPlayer player(std::move(s));
    EXPECT_EQ(PlayFrame(player, 0), (std::vector<std::string>{"down 0,0"}));
    EXPECT_EQ(PlayFrame(player, 1).size(), 2u);  // the first drag's move and the second's down
}

TEST(Script, OutsideInputIsBounded) {
    struct Case {
        std::string text;
        const char* error;  // empty: accepted
    };
    // Limits are tested on both sides. 100000 drag frames pass and 100001 fail. A comment line of
    // exactly kMaxLineBytes passes, since the two bytes of "# " are taken off its filler; without
    // that it is two bytes too long. One UTF-8 byte order mark at the start is skipped, but a
    // second is part of the line, which then no longer begins with "at". The size limit covers the
    // whole text, so its error names no line.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "at frame 1 quit\n",
         ""},
        {"\xEF\xBB\xBF", ""},
        {"at frame 1 drag 0 0 1 1 100000", ""},
        {"at frame 1 drag 0 0 1 1 100001", "t.txt:1: bad frame count '100001' in 'drag'"},
        {"at frame 1 quit\n# " + std::string(Script::kMaxLineBytes, 'x'), "t.txt:2: the line is"},
        {"# " + std::string(Script::kMaxLineBytes - 2, 'x'), ""},
        {std::string(Script::kMaxBytes + 1, '\n'), "t.txt: the script is"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "at frame 1 quit",
         "t.txt:1: expected 'at frame F ACTION'"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = Script::Parse(c.text, "t.txt", error);
        // Cut to 40 characters so that a failure doesn't print a whole oversized case.
        std::string shown = c.text.substr(0, 40);
        if (*c.error == '\0') {
            EXPECT_TRUE(script) << shown << " gave: " << error;
        } else {
            EXPECT_FALSE(script) << shown;
            EXPECT_TRUE(error.starts_with(c.error)) << shown << " gave: " << error;
        }
    }
}

TEST(Script, LoadWantsAReadableRegularFile) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("catcards_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_FALSE(Script::Load(dir.string(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // /dev/null can be opened and read like a file, so the refusal has to come from checking its
    // type.
    EXPECT_FALSE(Script::Load("/dev/null", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // Oversized files are refused without reading them whole.
    auto big = dir / "big.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load looks at it.
    std::ofstream(big) << std::string(Script::kMaxBytes + 10, '\n');
    EXPECT_FALSE(Script::Load(big.string(), error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    auto bom = dir / "bom.txt";
    std::ofstream(bom) << "\xEF\xBB\xBF"
                          "at frame 2 quit\n";
    auto script = Script::Load(bom.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps().size(), 1u);
    std::filesystem::remove_all(dir);
}
