#pragma once
// Internal to the tween library: a tween of one value of type V (float, Vec2,
// Vec3, Color: anything with +, - and * float) through a getter and a setter.
// With a target object the accessors run only while it lives: a dead target is
// skipped (nothing is read or written) and the timeline goes on.
#include <functional>
#include <utility>

#include "engine/tween/TweenNode.h"

namespace engine::detail {

template <class V>
class PropertyNode final : public TweenNode {
  public:
    PropertyNode(std::function<V()> getter, std::function<void(V)> setter, V end, double seconds)
        : _get(std::move(getter)),
          _set(std::move(setter)),
          _end(end),
          _duration(seconds > 0.0 ? seconds : 0.0) {}

    double loopDuration() const override { return _duration; }

    void SetTarget(const Object* target) {
        _target.Reset(target);
        _hasTarget = target != nullptr;
    }
    bool TargetAlive() const { return !_hasTarget || _target.IsAlive(); }

    // The end value is an offset from the start value (read when the start is).
    void SetRelative(bool relative) {
        if (!_ready) _relative = relative;
    }
    // Reads the start value now unless it was read already; the end follows.
    void ReadStartValues() {
        if (_ready || !TargetAlive()) return;
        _start = _get();
        _change = (_relative ? _start + _end : _end) - _start;
        _ready = true;
    }
    // From(): the given end becomes the start (an offset from now when relative),
    // the current value the end; the start is applied at once.
    void ApplyFrom(bool relative) {
        if (!TargetAlive()) return;
        V now = _get();
        _start = relative ? now + _end : _end;
        _change = now - _start;
        _ready = true;
        _set(_start);
    }
    // From(value): starts at `from`, applied at once, and goes to the end value
    // (an offset from `from` when relative).
    void ApplyFromValue(V from) {
        if (!TargetAlive()) return;
        _start = from;
        _change = (_relative ? from + _end : _end) - from;
        _ready = true;
        _set(_start);
    }
    bool ready() const { return _ready; }
    V startValue() const { return _start; }
    V endValue() const { return _start + _change; }

  protected:
    bool HasEarlyStartValues() const override { return _ready; }
    void Begin() override { ReadStartValues(); }

    bool ApplyContent(double from, double to, bool fresh, int64_t loop, MoveMode mode,
                      const RunContext& ctx) override {
        (void)from, (void)fresh, (void)mode, (void)ctx;
        if (!_ready || !TargetAlive()) return true;
        float t = _duration > 0.0 ? EaseEvaluate(ease, static_cast<float>(to / _duration), easeParams) : 1.0f;
        V base = _start;
        if (loopType == LoopType::Incremental) base = base + _change * static_cast<float>(loop);
        _set(base + _change * t);
        return true;
    }

  private:
    std::function<V()> _get;
    std::function<void(V)> _set;
    RefBase _target;
    bool _hasTarget = false;
    V _end;
    double _duration;
    V _start{};
    V _change{};
    bool _relative = false;
    bool _ready = false;
};

}  // namespace engine::detail
