#pragma once
// A replay script: timed taps, keys, pauses, clock moves, screenshots and quit,
// so a session of play can be repeated exactly. One command a line; '#' starts a
// comment (at the start of a line or after white space); blank lines are fine.
//
//   screen W H                       the screen the coordinates were picked on (optional;
//                                    coordinates are scaled when the screen differs)
//   at frame F tap X Y               pointer down in F, up in F+1
//   at frame F down X Y | up X Y     one pointer event in F
//   at frame F drag X1 Y1 X2 Y2 N    down in F, moves in F+1..F+N, up at X2 Y2 in F+N (N >= 1)
//   at frame F key NAME              key down in F, up in F+1 (escape/back, q, w, e, r, t, y, ...)
//   at frame F background S          before F: pause, UTC clock +S seconds, resume
//   at frame F clock +S | clock -S   before F: the UTC clock moves, nothing else
//   at frame F screenshot FILE       after F: a PNG of the screen (relative to the current folder)
//   at frame F quit                  after F: the app quits (F is the last frame run)
//
// Frames count from 0. X Y are screenshot pixels: origin top-left, y down.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct ScriptPointer {
    PointerPhase phase = PointerPhase::Down;
    float x = 0;  // top-left origin
    float y = 0;
};
struct ScriptKey {
    Key key = Key::Escape;
    bool down = true;
};
struct ScriptBackground {
    double seconds = 0;
};
struct ScriptClock {
    double seconds = 0;
};
struct ScriptScreenshot {
    std::string path;
};
struct ScriptQuit {};

using ScriptAction =
    std::variant<ScriptPointer, ScriptKey, ScriptBackground, ScriptClock, ScriptScreenshot, ScriptQuit>;

// When in its frame a step happens.
enum class ScriptStage { BeforeFrame, Input, AfterFrame };
ScriptStage StageOf(const ScriptAction& action);

struct ScriptStep {
    int64_t frame = 0;
    int line = 0;  // 1-based line of the file it came from
    ScriptAction action;
};

class Script {
public:
    // Parses the text; on a bad line gives nullopt and "NAME:LINE: what is wrong" in error.
    static std::optional<Script> Parse(std::string_view text, std::string_view name, std::string& error);
    // Reads and parses a file; a missing file is an error too.
    static std::optional<Script> Load(const std::string& path, std::string& error);

    // Every step, tap/drag/key expanded, ordered by frame, then stage, then the frame the
    // command was written for, then file order (so a tap's up precedes a new tap's down).
    const std::vector<ScriptStep>& Steps() const { return _steps; }
    // The size given by a 'screen' line, if any.
    std::optional<std::pair<int, int>> CoordinateScreen() const { return _screen; }

private:
    std::vector<ScriptStep> _steps;
    std::optional<std::pair<int, int>> _screen;
};

}  // namespace engine
