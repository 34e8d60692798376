#pragma once
// A gain that moves to a new target along a straight line of a fixed number of
// frames, so level changes never step (no zipper noise, no clicks). The ramp
// length is counted in frames, not render calls, so the result does not depend
// on how the output is cut into blocks.

namespace engine {

class SmoothedValue {
  public:
    // Jumps to value at once, with no ramp.
    void Reset(float value) {
        _current = _target = value;
        _remaining = 0;
    }
    // Starts a ramp from the current value to target over rampFrames frames;
    // a target equal to the current one keeps the running ramp; rampFrames ≤ 0 jumps.
    void SetTarget(float target, int rampFrames) {
        if (target == _target) return;
        _target = target;
        if (rampFrames <= 0) {
            Reset(target);
            return;
        }
        _remaining = rampFrames;
        _step = (target - _current) / static_cast<float>(rampFrames);
    }
    // The value for the next frame; the last frame of a ramp lands exactly on the target.
    float Next() {
        if (_remaining > 0) {
            if (--_remaining == 0) {
                _current = _target;
            } else {
                _current += _step;
            }
        }
        return _current;
    }
    // Writes the values of the next n frames (as n calls of Next would return
    // them) to out, without moving on; out holds at least n floats.
    void Peek(float* out, int n) const {
        const int ramp = n < _remaining - 1 ? n : _remaining - 1;
        for (int k = 0; k < ramp; ++k) out[k] = _current + _step * static_cast<float>(k + 1);
        for (int k = ramp > 0 ? ramp : 0; k < n; ++k) out[k] = _remaining > 0 ? _target : _current;
    }
    // Moves n frames on at once: the value Next() would return after n calls.
    void Advance(int n) {
        if (_remaining <= 0 || n <= 0) return;
        if (n >= _remaining) {
            _current = _target;
            _remaining = 0;
        } else {
            _current += _step * static_cast<float>(n);
            _remaining -= n;
        }
    }
    // True while a ramp is under way.
    bool isRamping() const { return _remaining > 0; }
    // Frames until the ramp lands on its target; 0 when not ramping.
    int remainingFrames() const { return _remaining; }
    // The value of the last frame returned by Next (or set by Reset).
    float current() const { return _current; }
    // The change per frame of the running ramp.
    float step() const { return _step; }
    // Where the value is heading (or stands).
    float target() const { return _target; }

  private:
    float _current = 0.0f;
    float _target = 0.0f;
    float _step = 0.0f;
    int _remaining = 0;
};

}  // namespace engine
