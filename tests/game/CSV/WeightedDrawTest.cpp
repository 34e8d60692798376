/*
 * Tests the weighted draws of cats, cards and enemies. The draws take their randomness through
 * IDrawRandom, so a scripted source can feed exact rolls and show which ranges were asked for,
 * while a seeded source serves the statistical checks. Small tables built from ids and weights
 * keep the running sums easy to follow by hand. Content that can yield nothing must end in a null
 * or an empty list, never in an endless loop.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "engine/log/Log.h"
#include "game/CSV/WeightedDraws.h"

using namespace Tavo::CSVData;

namespace {

// Gives queued rolls (or, once empty, the top of the range) and records every range asked for.
class ScriptedRandom : public IDrawRandom {
  public:
    std::deque<float> rolls;
    std::deque<int> indices;
    // Filled by the float overload alone; integer requests are not recorded.
    std::vector<std::pair<float, float>> ranges;

    float Range(float a, float b) override {
        ranges.emplace_back(a, b);
        // The top of the range is the hardest roll, since no running sum lies above it.
        if (rolls.empty()) return b;
        float r = rolls.front();
        rolls.pop_front();
        return r;
    }
    int Range(int a, int b) override {
        // With nothing queued, the integer form gives the bottom of its range.
        if (indices.empty()) return a;
        int i = indices.front();
        indices.pop_front();
        // The upper bound is exclusive, so a queued index that is too large is clamped: 5 in the
        // range 0 to 3 gives 2.
        return i < b ? i : b - 1;
    }
};

// A seeded uniform source for statistical checks.
class SeededRandom : public IDrawRandom {
  public:
    explicit SeededRandom(uint32_t seed) : _gen(seed) {}
    float Range(float a, float b) override { return std::uniform_real_distribution<float>(a, b)(_gen); }
    // The standard distribution includes its upper bound, hence b - 1 to keep b exclusive; a must
    // be below b.
    int Range(int a, int b) override { return std::uniform_int_distribution<int>(a, b - 1)(_gen); }

  private:
    std::mt19937 _gen;
};

// Rows with only their ids set.
template <class Row>
std::vector<Row> RowsWithIds(std::initializer_list<int> ids) {
    std::vector<Row> out;
    for (int id : ids) {
        Row r;
        r.id = id;
        out.push_back(r);
    }
    return out;
}

// Weight rows from (id, weight) pairs.
template <class Row>
std::vector<Row> WeightRows(std::initializer_list<std::pair<int, float>> rows) {
    std::vector<Row> out;
    for (auto [id, w] : rows) {
        Row r;
        r.id = id, r.weight = w;
        out.push_back(r);
    }
    return out;
}

std::vector<CatData> Cats(std::initializer_list<int> ids) {
    return RowsWithIds<CatData>(ids);
}
std::vector<CardData> Cards(std::initializer_list<int> ids) {
    return RowsWithIds<CardData>(ids);
}
std::vector<CatWeightData> CatWeights(std::initializer_list<std::pair<int, float>> rows) {
    return WeightRows<CatWeightData>(rows);
}
std::vector<CardDrawWeightData> CardWeights(std::initializer_list<std::pair<int, float>> rows) {
    return WeightRows<CardDrawWeightData>(rows);
}

TEST(PickWeighted, FirstRunningSumAboveTheRollAndTheTopEnd) {
    // The running sums are 1, 1, 3, 3. A roll of 1.0 is not below the first two, so it lands on
    // index 2 and the zero weight at index 1 is never chosen. Rolls of 3.0 and 5.0 lie above every
    // sum and fall back to the last index with weight, 2 rather than 3.
    const std::vector<float> w = {1.0f, 0.0f, 2.0f, 0.0f};
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.999f, 0}, {1.0f, 2},
                                           {2.9f, 2}, {3.0f, 2},   {5.0f, 2}};
    for (auto [roll, index] : cases) EXPECT_EQ(PickWeighted(w, roll), index) << roll;
    EXPECT_EQ(PickWeighted(std::vector<float>{0.0f, 0.0f}, 0.0f), -1);
    EXPECT_EQ(PickWeighted(std::vector<float>{}, 0.0f), -1);
}

TEST(DrawCat, PicksAmongUnownedCatsByWeight) {
    auto cats = Cats({1, 2, 3});
    auto weights = CatWeights({{1, 1.0f}, {2, 1.0f}, {3, 2.0f}});
    // Cat 1 is owned, so cat 2 covers rolls from 0 up to 1 and cat 3 those from 1 to 3. The total
    // is 3, not 4, because owned cats leave the sum as well.
    const int owned[] = {1};
    const std::pair<float, int> cases[] = {{0.5f, 2}, {0.0f, 2}, {1.0f, 3}, {2.99f, 3}, {3.0f, 3}};
    for (auto [roll, expected] : cases) {
        ScriptedRandom random;
        random.rolls = {roll};
        const CatData* cat = DrawCat(weights, owned, cats, random);
        ASSERT_NE(cat, nullptr) << roll;
        EXPECT_EQ(cat->id, expected) << roll;
        ASSERT_EQ(random.ranges.size(), 1u);
        EXPECT_EQ(random.ranges[0], (std::pair<float, float>{0.0f, 3.0f}));
    }
}

TEST(DrawCat, TopOfTheRangeTakesTheLastCandidateWithWeight) {
    auto cats = Cats({1, 2, 3});
    // The total is 3 and the roll is 3.0. Cat 3 is last but weighs nothing, so cat 2 has to take
    // it.
    auto weights = CatWeights({{1, 2.0f}, {2, 1.0f}, {3, 0.0f}});
    ScriptedRandom random;  // no rolls queued: every roll is the range's top
    const CatData* cat = DrawCat(weights, {}, cats, random);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->id, 2);
}

TEST(DrawCat, NothingToDraw) {
    auto cats = Cats({1, 2});
    ScriptedRandom random;
    const int all[] = {1, 2};
    EXPECT_EQ(DrawCat(CatWeights({{1, 1.0f}, {2, 1.0f}}), all, cats, random), nullptr);
    // With every cat owned the draw must end before it asks for a roll. This is checked before the
    // next calls, which share the same source.
    EXPECT_TRUE(random.ranges.empty());
    EXPECT_EQ(DrawCat(CatWeights({{1, 0.0f}, {2, 0.0f}}), {}, cats, random), nullptr);
    EXPECT_EQ(DrawCat(CatWeights({{9, 1.0f}}), {}, cats, random), nullptr);  // weight row without a cat
}

TEST(DrawCardList, FirstCardIsReweightedByHowManyAreDrawn) {
    auto cards = Cards({1, 2});
    auto weights = CardWeights({{1, 1.0f}, {2, 1.0f}});
    ScriptedRandom random;
    // The factor applies to the first card's base weight and does not build up: 1 × 3 + 1 = 4 for
    // the second draw, 1 × 5 + 1 = 6 for the third. So 3.5 and 5.5 both lie just past card 1's
    // share.
    random.rolls = {0.5f, 3.5f, 5.5f};  // A; then B (A counts 3 of 4); then B (A counts 5 of 6)
    auto list = DrawCardList(weights, cards, 3.0f, 5.0f, random);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->id, 1);
    EXPECT_EQ(list[1]->id, 2);
    EXPECT_EQ(list[2]->id, 2);
    ASSERT_EQ(random.ranges.size(), 3u);
    EXPECT_EQ(random.ranges[0].second, 2.0f);
    EXPECT_EQ(random.ranges[1].second, 4.0f);
    EXPECT_EQ(random.ranges[2].second, 6.0f);  // also when the second card was B
}

TEST(DrawCardList, RowsWithoutACardAreRolledAgainWithTheSameRange) {
    auto cards = Cards({1});
    auto weights = CardWeights({{7, 1.0f}, {1, 1.0f}});
    ScriptedRandom random;
    // Row 7 comes first and has no card. Roll 0.5 hits it and 1.5 then finds card 1; at a total of
    // 3, 0.1 hits it again and 3.0 finds card 1; at a total of 4, 4.0 succeeds at once. That makes
    // five rolls for three cards.
    random.rolls = {0.5f, 1.5f, 0.1f, 3.0f, 4.0f};
    auto list = DrawCardList(weights, cards, 2.0f, 3.0f, random);
    ASSERT_EQ(list.size(), 3u);
    for (const CardData* c : list) EXPECT_EQ(c->id, 1);
    ASSERT_EQ(random.ranges.size(), 5u);
    EXPECT_EQ(random.ranges[0].second, random.ranges[1].second);
    EXPECT_EQ(random.ranges[2].second, random.ranges[3].second);
}

TEST(DrawCardList, ASingleCardTableAndTheTopEnd) {
    auto cards = Cards({5});
    ScriptedRandom random;  // every roll at the top of its range
    // The totals are 2, then 2 × 3 = 6, then 2 × 5 = 10, and each roll equals its total, so this
    // exercises the fallback at the top end in all three draws.
    auto list = DrawCardList(CardWeights({{5, 2.0f}}), cards, 3.0f, 5.0f, random);
    ASSERT_EQ(list.size(), 3u);
    for (const CardData* c : list) EXPECT_EQ(c->id, 5);
}

TEST(DrawCardList, ContentThatCannotYieldACardEndsWithAnEmptyList) {
    engine::LogCapture log;
    auto cards = Cards({1});
    ScriptedRandom random;
    // Three tables that cannot give a card: no weight, a weight without a card, and no rows.
    EXPECT_TRUE(DrawCardList(CardWeights({{1, 0.0f}}), cards, 3.0f, 5.0f, random).empty());
    EXPECT_TRUE(DrawCardList(CardWeights({{9, 1.0f}}), cards, 3.0f, 5.0f, random).empty());
    EXPECT_TRUE(DrawCardList({}, cards, 3.0f, 5.0f, random).empty());
    // The first card's factor of 0 leaves no row that can still yield a card.
    random.rolls = {0.5f};
    // The first card is drawn before the table runs dry, and the result must still be empty rather
    // than a shorter list.
    EXPECT_TRUE(DrawCardList(CardWeights({{1, 1.0f}}), cards, 0.0f, 0.0f, random).empty());
    // A source that keeps hitting a row without a card ends too.
    random.rolls.assign(2000, 0.1f);
    EXPECT_TRUE(DrawCardList(CardWeights({{9, 1.0f}, {1, 1.0f}}), cards, 1.0f, 1.0f, random).empty());
    // Each of the five failed calls has to leave a log line.
    EXPECT_GE(log.Count("DrawCardList"), 5);
}

TEST(DrawCardList, RepeatsComeUpAsOftenAsTheWeightsSay) {
    auto cards = Cards({1, 2, 3, 4});
    auto weights = CardWeights({{1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {4, 1.0f}});
    // A fixed seed keeps the result repeatable for a given standard library. The tolerance of 0.02
    // is about six standard deviations at 20000 draws.
    SeededRandom random(7);
    int triples = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        auto list = DrawCardList(weights, cards, 4.0f, 6.0f, random);
        // Indexing relies on each draw giving three cards, which holds because each weight has its
        // card.
        triples += list[0] == list[1] && list[1] == list[2];
    }
    // P = 1 × (4/7) × (6/9) = 0.381; independent draws would give 0.0625.
    EXPECT_NEAR(triples / double(draws), 0.381, 0.02);
}

TEST(DrawEnemy, UniformIndexOverTheRows) {
    std::vector<EnemyData> enemies(3);
    for (int i = 0; i < 3; ++i) enemies[static_cast<size_t>(i)].id = i + 1;
    ScriptedRandom random;
    random.indices = {0, 2, 1};
    EXPECT_EQ(DrawEnemy(enemies, random)->id, 1);
    EXPECT_EQ(DrawEnemy(enemies, random)->id, 3);
    EXPECT_EQ(DrawEnemy(enemies, random)->id, 2);
    SeededRandom seeded(3);
    int counts[3] = {};
    for (int i = 0; i < 9000; ++i) counts[DrawEnemy(enemies, seeded)->id - 1]++;
    // The expected spread is about 45 around 3000, so 200 leaves ample room and still exposes a
    // skewed index.
    for (int c : counts) EXPECT_NEAR(c, 3000, 200);
    engine::LogCapture log;
    EXPECT_EQ(DrawEnemy({}, random), nullptr);
    EXPECT_TRUE(log.Contains("no row"));
}

}  // namespace
