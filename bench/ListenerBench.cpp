// Registering and unregistering listeners with the hub at 10 to 10,000
// listeners: the cost per listener should stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/System/GamePlayManager.h"
#include "game/System/Listeners.h"

namespace {

// Implements three of the hub's interfaces, as a typical manager does.
class TickListener : public engine::Behaviour,
                     public IUpdateListener,
                     public IUpdateSecondListener,
                     public IStartInitListener {
  public:
    void UpdateFrame(float) override {}
    void UpdateSecond() override {}
    void Initialize() override {}
    int Order() const override { return instanceId() % 7; }
};

void BM_ListenerAddRemove(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const auto count = static_cast<size_t>(state.range(0));
    engine::Engine engine;
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<GamePlayManager>();
    std::vector<TickListener*> listeners;
    for (size_t i = 0; i < count; ++i) {
        listeners.push_back(engine::GameObject::Create("Listener")->AddComponent<TickListener>());
    }
    for (auto _ : state) {
        for (TickListener* l : listeners) hub->AddListener(l);
        for (TickListener* l : listeners) hub->RemoveListener(l);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ListenerAddRemove)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
