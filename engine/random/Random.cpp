#include "engine/random/Random.h"

namespace engine {
namespace {

// Every seed uses the same stream, so a seed alone picks the sequence.
constexpr uint64_t kStream = 0xCA7CA4D5ULL;
// The sound's and the looks' sequences: other streams of the same seed.
constexpr uint64_t kSoundStream = 0x50D1DULL;
constexpr uint64_t kLooksStream = 0x100C5ULL;

RandomSource& Generator() {
    static RandomSource generator(kStream);
    return generator;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().InitState(seed);
    ForSound().InitState(seed);
    ForLooks().InitState(seed);
}

float Random::Value() {
    return Generator().Value();
}

float Random::Range(float a, float b) {
    return Generator().Range(a, b);
}

int Random::Range(int a, int b) {
    return Generator().Range(a, b);
}

std::array<float, 2> Random::InsideUnitCircle() {
    return Generator().InsideUnitCircle();
}

std::array<float, 3> Random::InsideUnitSphere() {
    return Generator().InsideUnitSphere();
}

RandomState Random::state() {
    return Generator().state();
}

void Random::SetState(RandomState state) {
    Generator().SetState(state);
}

RandomSource& Random::ForSound() {
    static RandomSource sound(kSoundStream);
    return sound;
}

RandomSource& Random::ForLooks() {
    static RandomSource looks(kLooksStream);
    return looks;
}

}  // namespace engine
