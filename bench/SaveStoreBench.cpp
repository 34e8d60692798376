#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/save/SaveStore.h"

// One durable SetInt on a file store: the cost every saved change pays.
static void BM_SaveStoreSetInt(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("catcards-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::SaveStore::Open((dir / "save.db").string());
    int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::SaveStore::SetInt("SaveGold", ++value));
    }
    engine::SaveStore::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveStoreSetInt);
