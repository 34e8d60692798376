// What handing a frame's bands to the crew costs beside the drawing: one round of empty jobs (one
// for the caller and one a helper), woken and joined, with the helpers still awake from the round
// before (frames drawn back to back) and asleep (a millisecond idle before each round, as between
// a game's frames). Pin it to as many cores as the helpers and the caller.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/thread/WorkCrew.h"

namespace {

void Round(benchmark::State& state, bool asleep) {
    engine::WorkCrew crew;
    const int helpers = static_cast<int>(state.range(0));
    std::atomic<int> done{0};
    crew.Run(helpers + 1, helpers, [&](int) { done.fetch_add(1); });  // the helpers are started
    std::vector<double> us;
    for (auto _ : state) {
        if (asleep) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto start = std::chrono::steady_clock::now();
        crew.Run(helpers + 1, helpers, [&](int) { done.fetch_add(1, std::memory_order_relaxed); });
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
    }
    // The middle round and the one in a hundred slowest: a rare late wake-up shows apart.
    if (!us.empty()) {
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
    }
    state.counters["cores"] = engine::WorkCrew::Cores();
    benchmark::DoNotOptimize(done.load());
}

void BM_WorkCrewRoundAwake(benchmark::State& state) {
    Round(state, false);
}
BENCHMARK(BM_WorkCrewRoundAwake)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WorkCrewRoundAsleep(benchmark::State& state) {
    Round(state, true);
}
BENCHMARK(BM_WorkCrewRoundAsleep)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
