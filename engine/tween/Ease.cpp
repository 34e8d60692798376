/*
 * Turns linear progress into eased progress with stateless float formulas. EaseEvaluate clamps t
 * and the amplitude, then picks the curve in a switch, computing it in place or calling a helper
 * above. Out curves mirror in curves as 1 - f(1 - t), and in-out curves join a half-size in curve
 * to a half-size out curve at t = 0.5. Several branches return 0 or 1 directly because their
 * formula only comes close to the end value.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;

// Four parabolas with the same factor, 7.5625 = 2.75 * 2.75. Each later piece shifts t to its own
// lowest point and adds an offset so that neighbours meet at 1: at t = 1 / 2.75 the first gives 1,
// and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// In-curve of a power, and its out and in-out mirrors (small whole powers: plain products).
float InPow(float t, int n) {
    // n must be at least 1; the loop multiplies n - 1 times.
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float OutPow(float t, int n) {
    return 1.0f - InPow(1.0f - t, n);
}
// The second half is the first turned about (0.5, 0.5): with n = 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
float InOutPow(float t, int n) {
    return t < 0.5f ? 0.5f * InPow(2.0f * t, n) : 1.0f - 0.5f * InPow(2.0f - 2.0f * t, n);
}

// Elastic phase shift for an amplitude a >= 1 and period p.
float ElasticShift(float a, float p) {
    // asin needs 1 / a <= 1, which is why EaseEvaluate raises the amplitude to at least 1. The
    // shift makes a * sin equal -1 at phase 0, so OutElastic starts at exactly -1 + 1 = 0. With a
    // = 1 it is a quarter period.
    return p / (2.0f * kPi) * std::asin(1.0f / a);
}

float InElastic(float t, float a, float p) {
    // At t = 0 the decay factor is still 2^-10, not zero, so both ends are returned directly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float s = ElasticShift(a, p);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float s = ElasticShift(a, p);
    // Maps t to [-1, 1], so the swing grows up to the middle and dies away after it. At 0 the wave
    // is -1 / a, and both branches give 0.5.
    t = 2.0f * t - 1.0f;
    float wave = std::sin((t - s) * 2.0f * kPi / p);
    if (t < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * a * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

}  // namespace

float EaseEvaluate(Ease ease, float t, const EaseParams& params) {
    // The clamp also keeps the square roots of the circular curves from getting a negative
    // argument.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float s = params.overshoot;
    const float a = params.amplitude < 1.0f ? 1.0f : params.amplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return t >= 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
        case Ease::OutExpo:
            // At t = 1 the formula would stop at 1 - 2^-10, about 0.999; at t = 0 it gives exactly
            // 0 and needs no special case.
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, a, params.period > 0.0f ? params.period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, a, params.period > 0.0f ? params.period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, a, params.period > 0.0f ? params.period : 0.45f);
        case Ease::InBack:
            // Negative while t < s / (s + 1), which is up to about 0.63 with the default
            // overshoot.
            return t >= 1.0f ? 1.0f : t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            if (t >= 1.0f) return 1.0f;
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            if (t >= 1.0f) return 1.0f;
            float s2 = s * 1.525f;
            // u runs from 0 to 2, and the halves meet at 0.5 whatever s2 is: u = 1 gives 0.5 * 1
            // in the first, and u = -1 gives 0.5 * (-1 + 2) in the second.
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no enumerator; it is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enumerator's value, so the order must match Ease; an enumerator inserted
    // there without its name here would shift the later names.
    static constexpr std::string_view kNames[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : std::string_view("?");
}

}  // namespace engine
