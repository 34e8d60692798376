/*
 * Checks the raw generator's exact output, the replay of a sequence from a seed or a saved state,
 * and the bounds and spread of the values drawn from it. The tests share the one game sequence
 * behind Random's static calls, so each seeds it or sets its state before relying on particular
 * numbers. A Pcg32 made locally is separate, which lets a test look at raw output without moving
 * that sequence.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/random/Random.h"

using engine::Pcg32;
using engine::Random;
using engine::RandomState;

namespace {

// The published PCG32 reference sequence for seed 42, stream 54: the same
// numbers on every platform is what makes replays portable.
TEST(Pcg32, MatchesTheReferenceSequence) {
    Pcg32 g(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(g.Next(), e);
}

// Makes 200 draws, 50 passes of four different calls, so two runs match only if every one of those
// calls uses up the sequence in the same way. Whole numbers below 1000 are exact in a float, so
// plain equality can compare the results.
std::vector<float> Draws() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Value());
        out.push_back(Random::Range(-3.f, 8.f));
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::InsideUnitCircle()[1]);
    }
    return out;
}

TEST(Random, SameSeedSameNumbersAndStateReplays) {
    Random::InitState(1234);
    std::vector<float> first = Draws();
    Random::InitState(1234);
    EXPECT_EQ(Draws(), first);
    Random::InitState(1235);
    EXPECT_NE(Draws(), first);

    // Saved in mid-sequence, 200 values after seed 1235, so the replay has to work from a point
    // that is not a fresh seed.
    RandomState saved = Random::state();
    std::vector<float> next = Draws();
    Random::SetState(saved);
    EXPECT_EQ(Draws(), next);
}

// The sound's and the looks' sequences: seeded with the game's, each its own, and never moving it.
TEST(Random, TheSoundAndTheLooksDrawWithoutMovingTheGamesNumbers) {
    Random::InitState(1234);
    std::vector<float> alone = Draws();
    // The side draws below come before the game's, so a single one taken from the game's sequence
    // would shift Draws() away from alone.
    Random::InitState(1234);
    std::vector<float> sound, looks;
    for (int i = 0; i < 10; ++i) {
        sound.push_back(Random::ForSound().Range(0.f, 1.f));
        looks.push_back(Random::ForLooks().Range(0.f, 1.f));
    }
    EXPECT_EQ(Draws(), alone) << "the game's numbers are those it draws alone";
    EXPECT_NE(sound, looks) << "each has a sequence of its own";
    Random::InitState(1234);
    for (float v : sound) EXPECT_EQ(Random::ForSound().Range(0.f, 1.f), v) << "a seed gives the same sound";
}

struct IntRangeCase {
    int a, b;
    int lo, hi;  // inclusive bounds every result must keep
};

TEST(Random, IntRangeIsHalfOpenAndMirroredWhenReversed) {
    Random::InitState(7);
    // The first argument can be returned and the second cannot, in either order: 0, 10 gives 0 to
    // 9, while 10, 0 gives 1 to 10. Equal arguments give that value. The last two rows span nearly
    // all of int, where a width computed in int would overflow.
    const IntRangeCase cases[] = {
        {0, 10, 0, 9},
        {-5, 5, -5, 4},
        {5, 5, 5, 5},
        {0, 1, 0, 0},
        {10, 0, 1, 10},
        {3, 2, 3, 3},
        {-1, -4, -3, -1},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX},
    };
    for (const IntRangeCase& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            ++seen[v];
        }
        // Small ranges reach every allowed value.
        if (static_cast<int64_t>(c.hi) - c.lo < 20) {
            // The bounds were asserted above, so hi - lo + 1 distinct keys means no value was
            // missed: 10 keys for 0 to 9.
            EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(c.hi) - c.lo + 1)
                << c.a << ".." << c.b;
        }
    }
}

TEST(Random, FloatResultsStayInsideTheirRange) {
    Random::InitState(8);
    // Both ends may be returned here, unlike in the int version. Reversed pairs such as 2, -2 are
    // valid, hence the min and max below.
    const std::pair<float, float> ranges[] = {{0.f, 1.f}, {0.1f, 0.7f},    {-3.f, -1.f},  {2.f, -2.f},
                                              {5.f, 5.f}, {-1e30f, 1e30f}, {1e-7f, 2e-7f}};
    for (auto [a, b] : ranges) {
        for (int i = 0; i < 4000; ++i) {
            float v = Random::Range(a, b);
            ASSERT_GE(v, std::min(a, b));
            ASSERT_LE(v, std::max(a, b));
        }
    }
    for (int i = 0; i < 4000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

// States whose next output is all zeros or all ones (the output permutation
// rotates by the top five state bits and xors bits 27-58 with 45-63).
constexpr RandomState kNextIsZero{0, 1};
// Bits 41-58 are set. Output bits taken from 41-58 are ones xored with the zeros 18 places up, and
// those from 27-40 are zeros xored with the ones at 45-58, so all 32 are ones. The top five bits
// are zero, so nothing rotates.
constexpr RandomState kNextIsAllOnes{((uint64_t{1} << 18) - 1) << 41, 1};

TEST(Random, BothEndsOfTheFloatRangesAreReachable) {
    const RandomState saved = Random::state();
    Pcg32 probe;
    // Proves the two handmade states on the raw generator first, so a later failure points at the
    // float mapping and not at the constants.
    probe.SetState(kNextIsAllOnes);
    ASSERT_EQ(probe.Next(), 0xffffffffu);
    probe.SetState(kNextIsZero);
    ASSERT_EQ(probe.Next(), 0u);

    const std::pair<float, float> ranges[] = {{0.f, 1.f}, {0.1f, 0.7f}, {-3.f, 8.f}, {2.f, -2.f}};
    for (auto [a, b] : ranges) {
        // Set again before each draw, because drawing moves the state on. The comparisons are
        // exact: 0.1 to 0.7 must end on 0.7 itself, and the reversed pair runs from 2 to -2.
        Random::SetState(kNextIsZero);
        EXPECT_EQ(Random::Range(a, b), a);
        Random::SetState(kNextIsAllOnes);
        EXPECT_EQ(Random::Range(a, b), b);
    }
    Random::SetState(kNextIsZero);
    EXPECT_EQ(Random::Value(), 0.f);
    Random::SetState(kNextIsAllOnes);
    EXPECT_EQ(Random::Value(), 1.f);
    Random::SetState(saved);
}

TEST(Random, DistributionsLookUniform) {
    Random::InitState(99);
    constexpr int kDraws = 60000;
    std::map<int, int> dice;
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        ++dice[Random::Range(1, 7)];
        sum += Random::Value();
    }
    // Each face is expected 10000 times, give or take 500. The standard deviation is about 91, so
    // an even die stays well inside.
    for (int face = 1; face <= 6; ++face) EXPECT_NEAR(dice[face], kDraws / 6.0, kDraws / 6.0 / 20) << face;
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);

    // Uniform over the area (volume): a quarter of the disc lies within radius
    // 0.5, an eighth of the ball; the means sit at the centre.
    int innerDisc = 0, innerBall = 0;
    double meanX = 0, meanZ = 0;
    for (int i = 0; i < kDraws; ++i) {
        auto [x, y] = Random::InsideUnitCircle();
        float r2 = x * x + y * y;
        ASSERT_LE(r2, 1.f);
        // Squared radius 0.25 is radius 0.5. Picking the radius evenly would put half the points
        // in here instead of a quarter.
        innerDisc += r2 < 0.25f;
        meanX += x;
        auto [u, v, w] = Random::InsideUnitSphere();
        float s2 = u * u + v * v + w * w;
        ASSERT_LE(s2, 1.f);
        innerBall += s2 < 0.25f;
        meanZ += w;
    }
    EXPECT_NEAR(innerDisc / double(kDraws), 0.25, 0.02);
    EXPECT_NEAR(innerBall / double(kDraws), 0.125, 0.02);
    EXPECT_NEAR(meanX / kDraws, 0.0, 0.02);
    EXPECT_NEAR(meanZ / kDraws, 0.0, 0.02);
}

}  // namespace
