/*
 * Moves a Vec3 around a start value by adding an offset curve evaluated at eased progress. The
 * start value must be read before anything is applied; until then, or once the target is dead,
 * applying does nothing and still lets the run go on. The two curve builders return self-contained
 * functions, so a node only needs one of them at construction.
 */
#include "engine/tween/VibrationNode.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/random/Pcg32.h"

namespace engine::detail {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Uniform in [a, b] from the shake's own generator (the game's global one is left alone).
float Uniform(Pcg32& rng, float a, float b) {
    // The top 24 bits fit a float exactly; 0 gives a and the largest value gives b.
    return a + (b - a) * static_cast<float>(rng.Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}
}  // namespace

VibrationNode::VibrationNode(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Curve curve,
                             double seconds)
    : _get(std::move(getter)),
      _set(std::move(setter)),
      _curve(std::move(curve)),
      _duration(seconds > 0.0 ? seconds : 0.0) {}

void VibrationNode::SetTarget(const Object* target) {
    _target.Reset(target);
    _hasTarget = target != nullptr;
}

void VibrationNode::ReadStartValues() {
    // The first reading is kept, so later calls cannot take an already displaced value as the
    // start.
    if (_ready || !_TargetAlive()) return;
    _start = _get();
    _ready = true;
}

bool VibrationNode::ApplyContent(double from, double to, bool fresh, int64_t loop, MoveMode mode,
                                 const RunContext& ctx) {
    (void)from, (void)fresh, (void)loop, (void)mode, (void)ctx;
    if (!_ready || !_TargetAlive()) return true;
    float t = _duration > 0.0 ? EaseEvaluate(ease, static_cast<float>(to / _duration), easeParams) : 1.0f;
    // Progress of 1 or more, which an overshooting ease can reach, shows the start value without
    // asking the curve. A zero-length tween goes straight there.
    Vec3 v = _start + (t >= 1.0f ? Vec3{} : _curve(t));
    if (_snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    _set(v);
    return true;
}

VibrationNode::Curve VibrationNode::PunchCurve(Vec3 punch, int vibrato, float elasticity) {
    const float halfWaves = static_cast<float>(std::max(vibrato, 1));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return [punch, halfWaves, back](float t) {
        // With vibrato 4 the wave crosses zero at every quarter. At t = 0.125 the offset is 0.875
        // of punch; at t = 0.375 the wave is -1, so elasticity 0.5 gives -0.5 * 0.625 = -0.3125 of
        // punch.
        float wave = std::sin(kPi * halfWaves * t);
        if (wave < 0.0f) wave *= back;
        return punch * (wave * (1.0f - t));
    };
}

VibrationNode::Curve VibrationNode::ShakeCurve(Vec3 strength, double seconds, int vibrato, float randomness,
                                               bool fadeOut, bool harmonic, uint64_t seed) {
    // Key points at even steps of progress; the first and the last are zero.
    const int segments = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 1) * seconds)));
    auto keys = std::make_shared<std::vector<Vec3>>(segments + 1);
    Pcg32 rng(seed, 0x5eed);
    const float spread = std::clamp(randomness, 0.0f, 180.0f) * (harmonic ? 0.25f : 1.0f);
    float angle = Uniform(rng, 0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        // Each key points roughly opposite the last: randomness 90 turns by 90 to 270 degrees, or
        // by 157.5 to 202.5 when harmonic.
        if (i > 1) angle += 180.0f + Uniform(rng, -spread, spread);
        float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        if (harmonic && (i % 2) == 0) size *= 0.7f;
        float rad = angle * kPi / 180.0f;
        (*keys)[i] = {std::cos(rad) * strength.x * size, std::sin(rad) * strength.y * size, 0.0f};
    }
    return [keys, segments](float t) {
        float pos = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
        // At t = 1 with 5 segments pos is 5; holding i at 4 keeps i + 1 inside the array, and f =
        // 1 lands on the last key.
        int i = std::min(static_cast<int>(pos), segments - 1);
        float f = pos - static_cast<float>(i);
        return Vec3::LerpUnclamped((*keys)[i], (*keys)[i + 1], f);
    };
}

}  // namespace engine::detail
