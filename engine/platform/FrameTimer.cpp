/*
 * Turns counter readings into frame times: BeginFrame measures from the previous start, less the
 * ticks PauseEnded has added up, then clears that sum for the next frame.
 */
#include "engine/platform/FrameTimer.h"

#include <algorithm>

namespace engine::platform {

double FrameTimer::BeginFrame(uint64_t now) {
    double dt = kFirstFrameTime;
    if (_started) {
        uint64_t elapsed = now >= _frameStart ? now - _frameStart : 0;
        // Capped at elapsed, since an unsigned subtraction would wrap to a huge time.
        elapsed -= std::min(_pausedTicks, elapsed);
        dt = static_cast<double>(elapsed) / _ticksPerSecond;
    }
    _started = true;
    _frameStart = now;
    _pausedTicks = 0;
    return std::min(dt, kMaxFrameTime);
}

void FrameTimer::PauseEnded(uint64_t now) {
    if (now > _pauseStart) _pausedTicks += now - _pauseStart;
}

double FrameTimer::SinceFrameStart(uint64_t now) const {
    return now >= _frameStart ? static_cast<double>(now - _frameStart) / _ticksPerSecond : 0;
}

}  // namespace engine::platform
