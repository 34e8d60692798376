// Loading the nine design tables from their built assets, and the card draw.
#include <benchmark/benchmark.h>

#include <random>

#include "game/CSV/CardData.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/CSV/ConstantDatas.h"
#include "game/CSV/DecoData.h"
#include "game/CSV/EnemyData.h"
#include "game/CSV/TableAsset.h"
#include "game/CSV/WeightedDraws.h"

using namespace Tavo::CSVData;

namespace {

// The folder is fixed when the bench is compiled, and it ends in a slash because Bytes appends the
// file name to it directly.
const std::string kAssets = std::string(CATCARDS_BINARY_DIR) + "/content/CSVDataAssets/";

// A file that cannot be read ends in an exception, so no benchmark goes on with an empty buffer.
// The benchmarks call this before their loops, which keeps disk time out of the results.
std::vector<uint8_t> Bytes(const std::string& name) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(kAssets + name + ".asset", bytes, error)) throw std::runtime_error(error);
    return bytes;
}

// The type of the holder passed as `out` selects the table to decode. A failed load throws, so a
// table that did not pass is never timed or drawn from.
template <class H>
void Load(const std::vector<uint8_t>& bytes, H& out) {
    std::string error;
    if (!LoadTableAsset(bytes, out, error)) throw std::runtime_error(error);
}

void BM_LoadAllNineTables(benchmark::State& state) {
    // The files are read once; the loop measures decoding and checking, what the game does per load.
    const auto cats = Bytes("CatData"), summons = Bytes("CatSummonData"), catWeights = Bytes("CatWeightData"),
               collections = Bytes("CatCollectionData"), cards = Bytes("CardData"),
               cardWeights = Bytes("CardDrawWeightData"), enemies = Bytes("EnemyData"),
               decos = Bytes("DecoData"), constants = Bytes("ConstantDatas");
    for (auto _ : state) {
        // The holders are built anew in each pass, so every load decodes into an empty table.
        // Their construction and destruction are part of the measured time.
        CatDatas a;
        CatSummonDatas b;
        CatWeightDatas c;
        CatCollectionDatas d;
        CardDatas e;
        CardDrawWeightDatas f;
        EnemyDatas g;
        DecoDatas h;
        ConstantDatas i;
        Load(cats, a);
        Load(summons, b);
        Load(catWeights, c);
        Load(collections, d);
        Load(cards, e);
        Load(cardWeights, f);
        Load(enemies, g);
        Load(decos, h);
        Load(constants, i);
        benchmark::DoNotOptimize(a.datas.data());
        benchmark::DoNotOptimize(h.datas.data());
    }
}
BENCHMARK(BM_LoadAllNineTables);

// The seed is fixed, so a run repeats the same sequence of numbers and its timing can be compared
// with another's.
class BenchRandom : public IDrawRandom {
  public:
    float Range(float a, float b) override { return std::uniform_real_distribution<float>(a, b)(_gen); }
    // The upper bound is exclusive here but inclusive in the standard distribution, hence b - 1:
    // Range(0, 3) gives 0, 1 or 2. It needs a < b, as an empty range is undefined for the
    // distribution.
    int Range(int a, int b) override { return std::uniform_int_distribution<int>(a, b - 1)(_gen); }

  private:
    std::mt19937 _gen{12345};
};

void BM_HundredThousandCardDraws(benchmark::State& state) {
    CardDatas cards;
    CardDrawWeightDatas weights;
    ConstantDatas constants;
    Load(Bytes("CardData"), cards);
    Load(Bytes("CardDrawWeightData"), weights);
    Load(Bytes("ConstantDatas"), constants);
    // The generator lives outside the loop, so each pass goes on with the sequence instead of
    // repeating the first pass's draws.
    BenchRandom random;
    for (auto _ : state) {
        // Summing a field of every drawn card gives the draws a result that is used, so the
        // compiler cannot drop the work.
        long fish = 0;
        for (int i = 0; i < 100000; ++i)
            for (const CardData* card :
                 DrawCardList(weights.datas, cards.datas, constants.first_card_multiple,
                              constants.second_card_multiple, random))
                fish += card->reward_fish;
        benchmark::DoNotOptimize(fish);
    }
}
BENCHMARK(BM_HundredThousandCardDraws)->Unit(benchmark::kMillisecond);

}  // namespace
