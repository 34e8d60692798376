#pragma once
// Internal to the tween library: punch and shake. The value moves around the
// start value (read when the tween starts) by an offset curve of eased progress
// that is zero at both ends, so the value comes back to where it began.
#include <functional>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/tween/TweenNode.h"

namespace engine::detail {

class VibrationNode final : public TweenNode {
  public:
    using Curve = std::function<Vec3(float progress)>;

    VibrationNode(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Curve curve,
                  double seconds);

    double loopDuration() const override { return _duration; }
    void SetTarget(const Object* target);
    // Reads the start value now unless it was read already.
    void ReadStartValues();
    // Rounds every component of the value to a whole number.
    void SetSnapping(bool snap) { _snapping = snap; }

    // A punch: oscillates `vibrato` half-waves, fading to zero; elasticity in [0, 1]
    // scales the swings to the opposite side.
    static Curve PunchCurve(Vec3 punch, int vibrato, float elasticity);
    // A shake: a zig-zag through random directions, about vibrato points a second;
    // randomness (degrees, 0..180) is how far each turn strays from a straight
    // reversal; harmonic keeps turns tighter. fadeOut shrinks it to zero.
    static Curve ShakeCurve(Vec3 strength, double seconds, int vibrato, float randomness, bool fadeOut,
                            bool harmonic, uint64_t seed);

  protected:
    bool HasEarlyStartValues() const override { return _ready; }
    void Begin() override { ReadStartValues(); }
    bool ApplyContent(double from, double to, bool fresh, int64_t loop, MoveMode mode,
                      const RunContext& ctx) override;

  private:
    bool _TargetAlive() const { return !_hasTarget || _target.IsAlive(); }

    std::function<Vec3()> _get;
    std::function<void(Vec3)> _set;
    Curve _curve;
    double _duration;
    RefBase _target;
    bool _hasTarget = false;
    bool _snapping = false;
    bool _ready = false;
    Vec3 _start{};
};

}  // namespace engine::detail
