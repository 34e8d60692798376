#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

// One frame's tween step over 10,000 running tweens (endless, so none finishes),
// each a float through a getter and a setter, as most UI tweens are.
static void BM_TweenStep10k(benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{.fixedStep = 1.0 / 60.0});
    std::vector<float> values(10000, 0.0f);
    for (float& v : values) {
        float* p = &v;
        engine::Tween::ToFloat([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    e.Frame();
    for (auto _ : state) {
        e.Frame();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_TweenStep10k);

// The same with sequences of two parts and a callback, as the game's fly-ins build.
static void BM_TweenStep10kSequences(benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{.fixedStep = 1.0 / 60.0});
    std::vector<float> values(10000, 0.0f);
    int calls = 0;
    for (float& v : values) {
        float* p = &v;
        auto seq = engine::Tween::NewSequence();
        seq.Append(engine::Tween::ToFloat([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.5f))
            .Append(engine::Tween::ToFloat([p] { return *p; }, [p](float x) { *p = x; }, 0.0f, 0.5f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    e.Frame();
    for (auto _ : state) {
        e.Frame();
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_TweenStep10kSequences);
