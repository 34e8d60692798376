// A second's tick of paying cats on the store, at 10, 100 and 1,000 cats.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// What a second's tick writes for its paying cats, in the one transaction of the tick: each cat's new
// period start and the gold it paid. The cost per cat stays flat as the cats grow.
void BM_SaveStoreTickOfPayingCats(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / fmt::format("catcards-bench-tick-{}", ::getpid());
    fs::create_directories(dir);
    engine::Log::SetStderrEnabled(false);
    engine::SaveStore::Open((dir / "save.db").string());
    const int cats = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < cats; ++i) keys.push_back(fmt::format("SaveCatGold_{}", 1000 + i));
    int32_t gold = 0;
    int second = 0;
    for (auto _ : state) {
        std::string time =
            fmt::format("2026-12-27 {:02}:{:02}:{:02}", second / 3600 % 24, second / 60 % 60, second % 60);
        ++second;
        engine::SaveStore::Transaction tick;
        for (const std::string& key : keys) {
            engine::SaveStore::SetString(key, time);
            engine::SaveStore::SetInt("SaveGold", gold += 5);
        }
        benchmark::DoNotOptimize(tick.Commit());
    }
    state.counters["per cat"] =
        benchmark::Counter(static_cast<double>(cats),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::SaveStore::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveStoreTickOfPayingCats)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
