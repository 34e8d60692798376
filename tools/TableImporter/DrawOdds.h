#pragma once
// Exact odds of one single card draw under the game's re-weighting (three
// cards; the first card's row counts its weight × first_card_multiple once one
// card is drawn and × second_card_multiple once two are). The importer's pacing
// checks and our content notes use them.
#include <map>
#include <span>

#include "game/CSV/CardData.h"

namespace TableImport {

struct DrawOdds {
    double expectedFish = 0.0;  // fish of one single draw, doubles of three equal normal cards included
    std::map<int, double> tripleChance;  // card id to the chance that all three cards are that card
};

// Weight rows that name no card are left out, as the draw rolls again when it hits one.
DrawOdds ComputeDrawOdds(std::span<const Tavo::CSVData::CardData> cards,
                         std::span<const Tavo::CSVData::CardDrawWeightData> weights, float firstMultiple,
                         float secondMultiple);

}  // namespace TableImport
