// Frame cost of the core: one frame with 1,000 enabled Behaviours, each with an
// Update, in the boot scene (Start already done, so this is the steady state).
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Spinner : public engine::Behaviour {
  public:
    int ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    engine::Engine e;
    const int count = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < count; ++i)
        spinners.push_back(engine::GameObject::Create("spinner")->AddComponent<Spinner>());
    e.Frame();
    for (auto _ : state) e.Frame();
    benchmark::DoNotOptimize(spinners.front()->ticks);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWith1000Behaviours)->Arg(1000);

}  // namespace
