#pragma once
// Walks a Script frame by frame for the app loop. Frames must be asked for in
// increasing order; steps of frames already passed are skipped. Drags under way
// are the only state: their moves are made frame by frame, not stored.
#include <cstdint>
#include <vector>

#include "engine/app/Script.h"

namespace engine {

class ScriptPlayer {
  public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(Script script) : _script(std::move(script)) {}

    // The steps of this frame and stage, in order; consumed by the call.
    std::vector<const ScriptStep*> Take(int64_t frame, ScriptStage stage);
    // The pointer and key steps of this frame as input events, pointer positions converted to the
    // engine's bottom-left origin on the current Screen (scaled from the script's 'screen' size).
    std::vector<InputEvent> TakeInput(int64_t frame);
    // Whether a screenshot step waits at the end of this frame (not consumed).
    bool ScreenshotAfter(int64_t frame) const;
    // Steps not played yet (a drag under way counts as played).
    size_t remaining() const { return _script.steps().size() - _next; }
    // Every step has been played, the moves of the last drag included.
    bool isFinished() const { return remaining() == 0 && _drags.empty(); }

  private:
    struct ActiveDrag {
        ScriptDrag drag;
        int64_t start;
        int64_t origin;
        int line;
    };
    Script _script;
    size_t _next = 0;
    std::vector<ActiveDrag> _drags;
};

}  // namespace engine
