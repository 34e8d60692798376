#pragma once
// One random sequence (PCG32) with the draws the game makes: the game's own
// generator (engine::Random) is one, and the sound and the looks each have one
// more, so what they draw never moves the sequence the cards and cats come from.
// Deterministic: the same seed and stream give the same numbers on every
// platform. Main thread only (not locked).
#include <array>
#include <cstdint>

#include "engine/random/Pcg32.h"

namespace engine {

class RandomSource {
  public:
    // The sequence of this stream, as if seeded with 0.
    explicit RandomSource(uint64_t stream) : _stream(stream), _generator(0, stream) {}

    // Restarts the sequence from this seed (on the same stream).
    void InitState(uint32_t seed) { _generator = Pcg32(seed, _stream); }

    // Uniform in [0, 1], both ends included: k / (2^24 - 1) for a uniform 24-bit k.
    float Value();
    // Uniform in [a, b] with both ends included; a > b gives [b, a]; a == b gives a.
    float Range(float a, float b);
    // Uniform in [a, b): b itself is never returned. a == b gives a. When a > b
    // the range is mirrored: (b, a], so a can be returned and b cannot.
    int Range(int a, int b);
    // A uniform point in the unit disc, {x, y}, with x² + y² ≤ 1 (rejection sampling).
    std::array<float, 2> InsideUnitCircle();
    // A uniform point in the unit ball, {x, y, z}, with x² + y² + z² ≤ 1.
    std::array<float, 3> InsideUnitSphere();

    RandomState state() const { return _generator.state(); }
    void SetState(RandomState state) { _generator.SetState(state); }

  private:
    uint64_t _stream;
    Pcg32 _generator;
};

}  // namespace engine
