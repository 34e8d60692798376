#pragma once
// Level, pan and distance rules shared by the mixer and its callers.
#include <algorithm>
#include <cmath>

namespace engine {

namespace AudioMath {

// At or below this level a parameter means silence.
inline constexpr float kSilenceDb = -80.0f;
// The loudest boost a dB parameter accepts.
inline constexpr float kMaxDb = 20.0f;

// Linear amplitude of a level in dB: 0 dB is 1, −6.02 dB about 0.5, ≤ −80 dB exactly 0.
inline float DecibelToGain(float dB) {
    if (!(dB > kSilenceDb)) return 0.0f;  // NaN counts as silence too
    return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

// Level in dB of a linear amplitude, floored at −80 dB (0 and below give −80).
inline float GainToDecibel(float gain) {
    if (!(gain > 0.0f)) return kSilenceDb;
    return std::clamp(20.0f * std::log10(gain), kSilenceDb, kMaxDb);
}

// Balance law for pan in [−1, 1]: the centre keeps both sides at unity (a mono
// clip plays at its own level on both), and moving to one side lowers only the
// other side, linearly, to 0 at the end.
struct PanGains {
    float left;
    float right;
};
inline PanGains Balance(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {pan > 0.0f ? 1.0f - pan : 1.0f, pan < 0.0f ? 1.0f + pan : 1.0f};
}

// Linear roll-off: 1 up to minDistance, falling to 0 at maxDistance and beyond.
inline float DistanceGain(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

// The master output's soft limiter: samples up to kSoftLimitKnee pass
// unchanged; above it the level bends smoothly towards full scale and never
// reaches it, so loud effects over the music round off instead of clipping
// hard. Continuous with slope 1 at the knee. Free of branches and of
// comparisons (the part above the knee is (d + |d|) / 2, which is exact), so
// a loop of it vectorises: the compiler keeps float comparisons, which may
// trap, out of vector code.
inline constexpr float kSoftLimitKnee = 0.8f;
inline float SoftLimit(float x) {
    constexpr float room = 1.0f - kSoftLimitKnee;
    const float a = std::fabs(x);
    const float d = a - kSoftLimitKnee;
    const float above = 0.5f * (d + std::fabs(d));  // max(d, 0)
    const float over = above / room;
    const float y = (a - above) + room * over / (1.0f + over);
    return std::copysign(y, x);
}

}  // namespace AudioMath

}  // namespace engine
