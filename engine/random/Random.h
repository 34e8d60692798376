#pragma once
// The game's global random generator (PCG32), as a phone engine's static
// Random. Deterministic: the same seed gives the same numbers on every
// platform. Before the first InitState it behaves as if seeded with 0, so a
// headless run with no seed is reproducible. Main thread only (not locked).
// It survives scene loads; the game seeds it once at boot.
//
// What only sounds or looks different (which sound layer plays, its pitch, a
// fly-in's curve, a camera shake) draws from ForSound or ForLooks instead: a
// sound that fails to load, or a picture drawn more often, then never changes
// the cards and cats a seed gives.
#include <array>
#include <cstdint>

#include "engine/random/Pcg32.h"
#include "engine/random/RandomSource.h"

namespace engine {

class Random {
  public:
    // Restarts the sequence from this seed, and the sound's and the looks' sequences with it.
    static void InitState(uint32_t seed);

    // Uniform in [0, 1], both ends included: k / (2^24 - 1) for a uniform 24-bit k.
    static float Value();
    // Uniform in [a, b] with both ends included; a > b gives [b, a]; a == b gives a.
    static float Range(float a, float b);
    // Uniform in [a, b): b itself is never returned. a == b gives a. When a > b
    // the range is mirrored: (b, a], so a can be returned and b cannot.
    static int Range(int a, int b);

    // A uniform point in the unit disc, {x, y}, with x² + y² ≤ 1 (rejection sampling).
    static std::array<float, 2> InsideUnitCircle();
    // A uniform point in the unit ball, {x, y, z}, with x² + y² + z² ≤ 1.
    static std::array<float, 3> InsideUnitSphere();

    // The whole generator state, to replay a stretch of numbers (tests, replays).
    static RandomState state();
    static void SetState(RandomState state);

    // The sequences of the sound and of the looks (seeded by InitState with the game's).
    static RandomSource& ForSound();
    static RandomSource& ForLooks();
};

}  // namespace engine
