// The table store: loading all nine tables from their assets, and 100,000 card
// draws through the store and the engine's generator.
#include <benchmark/benchmark.h>

#include "BenchContent.h"
#include "engine/assets/Assets.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/CSV/CSVDataManager.h"

using Tavo::CSVData::CSVDataManager;

namespace {

CSVDataManager* NewStore() {
    return engine::GameObject::Create("CSVDataManager")->AddComponent<CSVDataManager>();
}

// Touches every table once, so each is loaded through the catalog.
void LoadAll(CSVDataManager& store) {
    benchmark::DoNotOptimize(store.ConstantDatas().attempt_max_count);
    benchmark::DoNotOptimize(store.GetCatDatas().data());
    benchmark::DoNotOptimize(store.GetCatSummonData(0));
    benchmark::DoNotOptimize(store.GetCatWeightData(1001));
    benchmark::DoNotOptimize(store.GetCatCollectionDataAll().data());
    benchmark::DoNotOptimize(store.GetCardData(1));
    benchmark::DoNotOptimize(store.GetCardDrawWeightData(1));
    benchmark::DoNotOptimize(store.GetRandomEnemyData());
    benchmark::DoNotOptimize(store.GetDecoDatas().data());
}

void BM_TableStoreLoadsAllNineTables(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    ServeLoads(engine);
    for (auto _ : state) {
        CSVDataManager* store = NewStore();
        LoadAll(*store);
        state.PauseTiming();
        engine::DestroyImmediate(store->gameObject());
        engine.Frame();
        // Reopening drops the catalog's cache, so the next store reads, checks and decodes every file.
        engine::Assets::Open(Content::GameBoot::BuildCatalogPath());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableStoreLoadsAllNineTables)->Unit(benchmark::kMicrosecond);

void BM_TableStoreHundredThousandCardDraws(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    ServeLoads(engine);
    CSVDataManager* store = NewStore();
    LoadAll(*store);
    engine::Random::InitState(12345);
    for (auto _ : state) {
        long fish = 0;
        for (int i = 0; i < 100000; ++i)
            for (const auto* card : store->GetDrawCardList()) fish += card->reward_fish;
        benchmark::DoNotOptimize(fish);
    }
}
BENCHMARK(BM_TableStoreHundredThousandCardDraws)->Unit(benchmark::kMillisecond);

}  // namespace
