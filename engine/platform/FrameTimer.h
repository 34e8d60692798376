#pragma once
// Engine-internal, SDL-free: the window's measured frame time. A frame's time is
// the real time since the previous frame began, less any time spent paused, and
// at most 1/3 s (a long stall, a debugger stop, a drag of the window); the first
// frame gets 1/60 s.
#include <cstdint>

namespace engine::platform {

class FrameTimer {
  public:
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    static constexpr double kFirstFrameTime = 1.0 / 60.0;

    // ticksPerSecond: the rate of the counter passed to the calls below (above 0).
    explicit FrameTimer(double ticksPerSecond) : _ticksPerSecond(ticksPerSecond) {}

    // A frame begins at `now`: returns its time in seconds.
    double BeginFrame(uint64_t now);
    // The app went to the background / came back at `now`. Calls must alternate.
    void PauseStarted(uint64_t now) { _pauseStart = now; }
    void PauseEnded(uint64_t now);
    // Seconds since the current frame began (for holding the frame rate).
    double SinceFrameStart(uint64_t now) const;

  private:
    double _ticksPerSecond;
    bool _started = false;
    uint64_t _frameStart = 0;
    uint64_t _pauseStart = 0;
    uint64_t _pausedTicks = 0;
};

}  // namespace engine::platform
