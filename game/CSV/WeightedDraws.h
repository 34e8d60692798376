#pragma once
// The game's random picks over the design tables, as pure functions of the rows
// and a random source: the three cards of a draw, the next cat of a summon and
// the enemy of a steal. The table store calls them with its cached rows and the
// engine's generator. Rows are walked in table order, weights summed as floats.
#include <functional>
#include <span>
#include <vector>

#include "game/CSV/CardData.h"
#include "game/CSV/CatData.h"
#include "game/CSV/EnemyData.h"

namespace Tavo::CSVData {

// The random source of the draws.
class IDrawRandom {
  public:
    virtual ~IDrawRandom() = default;
    // A float uniformly from a to b, both ends included.
    virtual float Range(float a, float b) = 0;
    // An int uniformly from a (included) to b (excluded).
    virtual int Range(int a, int b) = 0;
};

using CardLookup = std::function<const CardData*(int id)>;
using CatLookup = std::function<const CatData*(int id)>;

// The index picked by a roll from 0 to the weights' sum: the first index whose running sum is
// above the roll (strictly). A roll that reaches the sum takes the last index with a positive
// weight; -1 when no weight is positive.
int PickWeighted(std::span<const float> weights, float roll);

// One cat by weight among the weight rows whose id is not in catIds, resolved through getCat;
// null when no row is left, no weight is positive, or the picked id has no cat.
const CatData* DrawCat(std::span<const CatWeightData> weights, std::span<const int> catIds,
                       const CatLookup& getCat, IDrawRandom& random);
// DrawCat resolving ids in a cat row array.
const CatData* DrawCat(std::span<const CatWeightData> weights, std::span<const int> catIds,
                       std::span<const CatData> cats, IDrawRandom& random);

// Three cards by weight, repeats allowed. Once one card is drawn, the first card's row counts
// its weight × firstMultiple; once two are drawn, × secondMultiple; the other rows keep theirs.
// A roll that hits a row naming no card is made again. When no row with a positive counted weight
// names a card (or rolls keep missing), logs an error and returns an empty list.
std::vector<const CardData*> DrawCardList(std::span<const CardDrawWeightData> weights,
                                          const CardLookup& getCard, float firstMultiple,
                                          float secondMultiple, IDrawRandom& random);
// DrawCardList resolving ids in a card row array.
std::vector<const CardData*> DrawCardList(std::span<const CardDrawWeightData> weights,
                                          std::span<const CardData> cards, float firstMultiple,
                                          float secondMultiple, IDrawRandom& random);

// One enemy, uniformly; null (and an error line) for an empty table.
const EnemyData* DrawEnemy(std::span<const EnemyData> enemies, IDrawRandom& random);

}  // namespace Tavo::CSVData
