#pragma once
// Game time, read from the current Engine's frame clocks (see FrameClock.h).
// Game code takes time only from here, never from SDL or std::chrono, so pause,
// time scale and tests work. Without an Engine every value is 0 (time scale 1).
// Values change only at the start of a frame; they are constant within one.
#include <cstdint>

namespace engine {

class Time {
  public:
    // Scaled seconds of this frame: real frame time × time scale (0 while the scale is 0).
    static float deltaTime();
    // Real seconds of this frame.
    static float unscaledDeltaTime();
    // Scaled seconds since start (at the start of this frame).
    static double time();
    // Real seconds since start (at the start of this frame).
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    // Takes effect from the next frame; negative values become 0. Survives scene loads.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Frames begun so far (1 during the first frame, 0 before it).
    static int frameCount();
};

}  // namespace engine
