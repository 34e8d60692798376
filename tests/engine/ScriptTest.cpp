#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"

using namespace engine;

namespace {

Script MustParse(std::string_view text) {
    std::string error;
    auto script = Script::Parse(text, "t.txt", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : Script();
}

// A compact text of every step: "F:down 1,2" etc., for comparing orders.
std::vector<std::string> Describe(const Script& s) {
    std::vector<std::string> out;
    for (const ScriptStep& step : s.Steps()) {
        std::string d = std::to_string(step.frame) + ":";
        if (auto* p = std::get_if<ScriptPointer>(&step.action)) {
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
        } else {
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
    std::vector<std::string> expected{
        "3:down 100,200", "4:up 100,200", "5:down 1.5,2", "6:up 1.5,2", "7:down 0,0", "8:move 10,20",
        "9:move 20,40",   "10:move 30,60", "10:up 30,60", "10:keydown escape", "10:keydown q",
        "11:keyup escape", "11:keyup q", "12:background 3600", "12:clock -60", "12:clock 5",
        "12:screenshot shots/after home.png", "12:quit"};
    EXPECT_EQ(Describe(s), expected);
    EXPECT_EQ(s.Steps()[0].line, 3);
    EXPECT_FALSE(s.CoordinateScreen());
}

TEST(Script, StepsAreOrderedByFrameAndStageWhateverTheFileOrder) {
    // Written out of order: the tap at 5 comes first in the file, the tap at 4 whose up lands in 5
    // second. The earlier tap's up must still precede the new down, or the second tap would be lost.
    Script s = MustParse(
        "at frame 5 quit\n"
        "at frame 5 tap 9 9\n"
        "at frame 4 tap 1 1\n"
        "at frame 5 background 1\n");
    std::vector<std::string> expected{"4:down 1,1", "5:background 1", "5:up 1,1", "5:down 9,9", "5:quit",
                                      "6:up 9,9"};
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
    EXPECT_EQ(std::get<PointerEvent>(f0[0]), (PointerEvent{PointerPhase::Down, {540, 960}}));
    auto f1 = player.TakeInput(1);
    ASSERT_EQ(f1.size(), 1u);
    EXPECT_EQ(std::get<PointerEvent>(f1[0]), (PointerEvent{PointerPhase::Up, {270, 0}}));
    EXPECT_EQ(player.Remaining(), 0u);
    Screen::Reset();
}
