#pragma once
// PCG32 (permuted congruential generator, XSH-RR variant): 64-bit state, 32-bit
// output, a fixed algorithm of integer operations, so a seed gives the same
// numbers on every platform and compiler.
#include <cstdint>

namespace engine {

struct RandomState {
    uint64_t state = 0;
    uint64_t inc = 1;  // the stream; always odd
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class Pcg32 {
  public:
    // Seeds the generator: initState picks the starting point, stream the sequence.
    explicit Pcg32(uint64_t initState = 0, uint64_t stream = 0) {
        _s.state = 0;
        _s.inc = (stream << 1u) | 1u;
        Next();
        _s.state += initState;
        Next();
    }

    // The next 32 uniformly distributed bits.
    uint32_t Next() {
        uint64_t old = _s.state;
        _s.state = old * 6364136223846793005ULL + _s.inc;
        auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((0u - rot) & 31u));
    }

    // Uniform in [0, bound), without modulo bias; bound 0 gives 0.
    uint32_t Bounded(uint32_t bound) {
        if (bound == 0) return 0;
        uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound: the short tail to reject
        for (;;) {
            uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

    RandomState state() const { return _s; }
    // The inc of a state is forced odd, as the generator requires.
    void SetState(RandomState s) {
        _s = s;
        _s.inc |= 1u;
    }

  private:
    RandomState _s;
};

}  // namespace engine
