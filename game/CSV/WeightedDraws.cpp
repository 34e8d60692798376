/*
 * Draws cats, cards and enemies from table rows with a random source the caller supplies. The cat
 * and card draws build a list of effective weights, roll between 0 and its sum and let
 * PickWeighted turn the roll into an index, which a lookup then resolves to a row. Enemies are
 * picked by index alone.
 */
#include "game/CSV/WeightedDraws.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/CSV/TableLookup.h"

namespace Tavo::CSVData {
namespace {

// Rolls that keep hitting rows without a card end the draw after this many tries; with content
// that passes the importer's checks every row names a card and no roll is repeated.
constexpr int kMaxRollsPerCard = 1000;

}  // namespace

// With weights 2, 0, 3 a roll of 2 is not below the running sum 2 at index 0 or 1, so index 2
// wins; a roll of 5 passes the loop and also gives index 2.
int PickWeighted(std::span<const float> weights, float roll) {
    float running = 0.0f;
    int lastPositive = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (weights[i] > 0.0f) lastPositive = static_cast<int>(i);
        if (roll < running) return static_cast<int>(i);
    }
    // The roll reached the total (a closed range includes it): the top end belongs to the last real
    // candidate.
    return lastPositive;
}

const CatData* DrawCat(std::span<const CatWeightData> weights, std::span<const int> catIds,
                       const CatLookup& getCat, IDrawRandom& random) {
    std::vector<const CatWeightData*> candidates;
    std::vector<float> candidateWeights;
    for (const CatWeightData& row : weights) {
        // Excluded rows leave before the total is formed, so the others share the whole range in
        // proportion to their weights.
        if (std::find(catIds.begin(), catIds.end(), row.id) != catIds.end()) continue;
        candidates.push_back(&row);
        candidateWeights.push_back(row.weight);
    }
    if (candidates.empty()) return nullptr;
    // Adds in the same order and precision as PickWeighted, so the top of the range equals its
    // final running sum.
    float total = 0.0f;
    for (float w : candidateWeights) total += w;
    int picked = PickWeighted(candidateWeights, random.Range(0.0f, total));
    if (picked < 0) return nullptr;
    return getCat(candidates[static_cast<size_t>(picked)]->id);
}

const CatData* DrawCat(std::span<const CatWeightData> weights, std::span<const int> catIds,
                       std::span<const CatData> cats, IDrawRandom& random) {
    // The lambda copies the span, not the rows, and is used only during this call.
    return DrawCat(
        weights, catIds, [cats](int id) { return FindById(cats, id); }, random);
}

std::vector<const CardData*> DrawCardList(std::span<const CardDrawWeightData> weights,
                                          const CardLookup& getCard, float firstMultiple,
                                          float secondMultiple, IDrawRandom& random) {
    std::vector<const CardData*> list;
    std::vector<float> counted(weights.size());
    while (list.size() < 3) {
        const CardData* first = list.empty() ? nullptr : list.front();
        // The factor applies to the table weight, not to the previous result: weight 10 with
        // multiples 0.5 and 0.2 counts as 5 for the second card and 2 for the third. With no card
        // drawn yet, first is null and no row is scaled.
        float factor = list.size() == 1 ? firstMultiple : secondMultiple;
        float range = 0.0f;
        bool canYield = false;
        for (size_t i = 0; i < weights.size(); ++i) {
            counted[i] = weights[i].weight * (first && weights[i].id == first->id ? factor : 1.0f);
            range += counted[i];
            // Without this test, a table that cannot give a card would use up all its rolls before
            // failing.
            if (counted[i] > 0.0f && getCard(weights[i].id)) canYield = true;
        }
        if (!canYield) {
            engine::Log::Error("DrawCardList: no card draw weight row can yield a card");
            return {};
        }
        const CardData* card = nullptr;
        for (int tries = 0; tries < kMaxRollsPerCard && !card; ++tries) {
            int hit = PickWeighted(counted, random.Range(0.0f, range));
            if (hit >= 0) card = getCard(weights[static_cast<size_t>(hit)].id);
        }
        if (!card) {
            engine::Log::Error("DrawCardList: rolls keep hitting card draw weight rows without a card");
            // Cards already drawn are dropped, so a caller gets three cards or none.
            return {};
        }
        list.push_back(card);
    }
    return list;
}

std::vector<const CardData*> DrawCardList(std::span<const CardDrawWeightData> weights,
                                          std::span<const CardData> cards, float firstMultiple,
                                          float secondMultiple, IDrawRandom& random) {
    return DrawCardList(
        weights, [cards](int id) { return FindById(cards, id); }, firstMultiple, secondMultiple, random);
}

const EnemyData* DrawEnemy(std::span<const EnemyData> enemies, IDrawRandom& random) {
    if (enemies.empty()) {
        engine::Log::Error("DrawEnemy: the enemy table has no row");
        return nullptr;
    }
    int index = random.Range(0, static_cast<int>(enemies.size()));
    // Keeps the index inside the table even if a random source breaks its stated range.
    if (index < 0 || static_cast<size_t>(index) >= enemies.size()) return nullptr;
    return &enemies[static_cast<size_t>(index)];
}

}  // namespace Tavo::CSVData
