#pragma once
// The frame clocks, advanced once at the start of every frame (step 0).
//
// Fixed-step mode (headless, tests): frame F's real time is F × step, computed
// rather than summed, so there is no drift; scaled time is computed the same way
// from the frame where the time scale last changed. Variable mode (the window):
// each frame's measured real time is added.
#include <cstdint>

namespace engine {

class FrameClock {
  public:
    // step > 0: fixed-step mode with that step in seconds; 0: variable mode.
    explicit FrameClock(double fixedStep);

    // Starts frame frameCount()+1. realDelta is used only in variable mode (negative counts as 0).
    void Advance(double realDelta);

    int64_t frameCount() const { return _frame; }
    double time() const { return _scaledTime; }
    double realtime() const { return _realTime; }
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    float timeScale() const { return _timeScale; }
    // Applies from the next frame on; negative or non-finite values become 0.
    void SetTimeScale(float scale);
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    double fixedStep() const { return _fixedStep; }
    bool isFixedStep() const { return _fixedStep > 0.0; }

  private:
    double _fixedStep;
    int64_t _frame = 0;
    double _realTime = 0.0;
    double _scaledTime = 0.0;
    double _scaledBase = 0.0;  // scaled time at _scaledBaseFrame (fixed mode)
    int64_t _scaledBaseFrame = 0;
    float _timeScale = 1.0f;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = 0.02f;
};

}  // namespace engine
