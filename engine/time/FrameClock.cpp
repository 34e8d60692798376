/*
 * Moves real and scaled time on by one frame per call, computing both from the frame index in
 * fixed-step mode and summing cleaned-up measured deltas otherwise.
 */
#include "engine/time/FrameClock.h"

#include <cmath>

namespace engine {

FrameClock::FrameClock(double fixedStep)
    : _fixedStep(std::isfinite(fixedStep) && fixedStep > 0.0 ? fixedStep : 0.0) {}

void FrameClock::Advance(double realDelta) {
    ++_frame;
    if (isFixedStep()) {
        // Computed from the frame index, never summed, so long runs do not drift.
        _realTime = static_cast<double>(_frame) * _fixedStep;
        _scaledTime = _scaledBase + static_cast<double>(_frame - _scaledBaseFrame) * _fixedStep * _timeScale;
        _unscaledDeltaTime = static_cast<float>(_fixedStep);
        _deltaTime = static_cast<float>(_fixedStep * _timeScale);
        return;
    }
    if (!std::isfinite(realDelta) || realDelta < 0.0) realDelta = 0.0;
    _realTime += realDelta;
    _scaledTime += realDelta * _timeScale;
    _unscaledDeltaTime = static_cast<float>(realDelta);
    _deltaTime = static_cast<float>(realDelta * _timeScale);
}

void FrameClock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
    if (isFixedStep()) {
        // Scaled time restarts from the value reached so far, so the new scale does not reach back
        // over past frames. With a step of 0.5, setting scale 0 after 10 frames holds time at 5.0
        // instead of dropping it to 0.
        _scaledBase = _scaledTime;
        _scaledBaseFrame = _frame;
    }
    _timeScale = scale;
}

void FrameClock::SetFixedDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) _fixedDeltaTime = seconds;
}

}  // namespace engine
