#include "engine/random/RandomSource.h"

#include <algorithm>

namespace engine {
namespace {

// One product per statement, for the same reason as in Range: the accept test
// must not depend on whether the compiler fuses multiply-adds.
float SquaredLength(float x, float y, float z) {
    float xx = x * x;
    float yy = y * y;
    float zz = z * z;
    float sum = xx + yy;
    return sum + zz;
}

}  // namespace

float RandomSource::Value() {
    // 24 bits fill a float's significand exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(_generator.Next() >> 8) / 16777215.0f;
}

float RandomSource::Range(float a, float b) {
    double t = Value();
    // Separate statements keep compilers from fusing these into one multiply-add,
    // which would round differently on some platforms.
    double span = static_cast<double>(b) - static_cast<double>(a);
    double offset = span * t;
    auto r = static_cast<float>(static_cast<double>(a) + offset);
    // Rounding must never step outside the range the caller gave.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int RandomSource::Range(int a, int b) {
    if (a == b) return a;
    if (a < b) {
        auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(static_cast<int64_t>(a) + _generator.Bounded(span));
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(static_cast<int64_t>(a) - _generator.Bounded(span));
}

std::array<float, 2> RandomSource::InsideUnitCircle() {
    for (;;) {
        float x = Range(-1.f, 1.f);
        float y = Range(-1.f, 1.f);
        if (SquaredLength(x, y, 0.f) <= 1.f) return {x, y};
    }
}

std::array<float, 3> RandomSource::InsideUnitSphere() {
    for (;;) {
        float x = Range(-1.f, 1.f);
        float y = Range(-1.f, 1.f);
        float z = Range(-1.f, 1.f);
        if (SquaredLength(x, y, z) <= 1.f) return {x, y, z};
    }
}

}  // namespace engine
