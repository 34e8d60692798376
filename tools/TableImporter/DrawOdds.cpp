/*
 * Works out the odds by going through every ordered triple of weight rows, not by random trials,
 * so equal input gives equal results. The work grows with the fourth power of the number of rows,
 * since each third pick sums the weights again.
 */
#include "tools/TableImporter/DrawOdds.h"

#include <vector>

#include "game/CSV/TableLookup.h"

namespace TableImport {

using Tavo::CSVData::CardData;
using Tavo::CSVData::CardDrawWeightData;

DrawOdds ComputeDrawOdds(std::span<const CardData> cards, std::span<const CardDrawWeightData> weights,
                         float firstMultiple, float secondMultiple) {
    struct Slot {
        const CardData* card;
        double weight;
    };
    std::vector<Slot> slots;
    for (const CardDrawWeightData& row : weights) {
        const CardData* card = Tavo::CSVData::FindById(cards, row.id);
        if (card && row.weight > 0.0f) slots.push_back({card, row.weight});
    }
    DrawOdds odds;
    // Chance of a slot once the first card's weight is scaled by factor. With weights 2 and 3 and
    // a factor of 0.5, drawing the first card again has the chance 1 / (1 + 3) = 0.25.
    auto chanceOf = [&](size_t pick, size_t first, double factor) {
        double total = 0.0, mine = 0.0;
        for (size_t i = 0; i < slots.size(); ++i) {
            double w = slots[i].weight * (slots[i].card->id == slots[first].card->id ? factor : 1.0);
            total += w;
            if (i == pick) mine = w;
        }
        return total > 0.0 ? mine / total : 0.0;
    };
    double total = 0.0;
    for (const Slot& s : slots) total += s.weight;
    // Without a usable weight the odds stay at zero, and the division below is never reached.
    if (total <= 0.0) return odds;
    auto fishOf = [](const CardData* c) { return c->reward_fish > 0 ? c->reward_fish : 0; };
    for (size_t a = 0; a < slots.size(); ++a) {
        double pa = slots[a].weight / total;
        for (size_t b = 0; b < slots.size(); ++b) {
            double pb = pa * chanceOf(b, a, firstMultiple);
            for (size_t c = 0; c < slots.size(); ++c) {
                // The factor still applies to the first card a, whatever the second card was.
                double p = pb * chanceOf(c, a, secondMultiple);
                const CardData* ca = slots[a].card;
                bool triple = ca->id == slots[b].card->id && ca->id == slots[c].card->id;
                double fish = fishOf(ca) + fishOf(slots[b].card) + fishOf(slots[c].card);
                if (triple && ca->card_type == CardType::Normal) fish *= 2.0;
                odds.expectedFish += p * fish;
                if (triple) odds.tripleChance[ca->id] += p;
            }
        }
    }
    return odds;
}

}  // namespace TableImport
