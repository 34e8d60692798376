#pragma once
// A replay script: timed taps, keys, pauses, clock moves, screenshots and quit,
// so a session of play can be repeated exactly. One command a line; '#' starts a
// comment (at the start of a line or after white space); blank lines are fine.
//
//   screen W H                       the screen the coordinates were picked on (optional;
//                                    coordinates are scaled when the screen differs)
//   at frame F tap X Y               pointer down in F, up in F+1
//   at frame F down X Y | up X Y     one pointer event in F
//   at frame F drag X1 Y1 X2 Y2 N    down in F, moves in F+1..F+N, up at X2 Y2 in F+N (1..100000)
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
// A drag, kept as one step: its pointer down is in the step's frame; the player makes the moves
// in the next `frames` frames and the up in the last of them, so a long drag costs no memory.
struct ScriptDrag {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // top-left origin
    int64_t frames = 1;
    // The pointer position k frames after the down (0 <= k <= frames).
    std::pair<float, float> At(int64_t k) const;
};

using ScriptAction = std::variant<ScriptPointer, ScriptKey, ScriptBackground, ScriptClock, ScriptScreenshot,
                                  ScriptQuit, ScriptDrag>;

// When in its frame a step happens.
enum class ScriptStage { BeforeFrame, Input, AfterFrame };
ScriptStage StageOf(const ScriptAction& action);

struct ScriptStep {
    int64_t frame = 0;
    int line = 0;  // 1-based line of the file it came from
    ScriptAction action;
    int64_t origin = 0;  // the frame written on the line (a tap's up is one later)
};

class Script {
  public:
    // Outside input is bounded: a script file of at most this many bytes, lines of at most kMaxLineBytes.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr int64_t kMaxDragFrames = 100'000;

    // Parses the text (a leading UTF-8 byte-order mark is skipped); on a bad line gives nullopt and
    // "NAME:LINE: what is wrong" in error, on a text over kMaxBytes "NAME: ...".
    static std::optional<Script> Parse(std::string_view text, std::string_view name, std::string& error);
    // Reads and parses a file; a missing or unreadable file, or one that is not a regular file
    // (a folder, a device), is an error too.
    static std::optional<Script> Load(const std::string& path, std::string& error);

    // Every step, tap/key expanded (a drag stays one step), ordered by frame, then stage, then the
    // frame the command was written for, then file order (so a tap's up precedes a new tap's down).
    const std::vector<ScriptStep>& steps() const { return _steps; }
    // The size given by a 'screen' line, if any.
    std::optional<std::pair<int, int>> coordinateScreen() const { return _screen; }

  private:
    std::vector<ScriptStep> _steps;
    std::optional<std::pair<int, int>> _screen;
};

}  // namespace engine
