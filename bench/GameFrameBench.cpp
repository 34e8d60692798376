// One headless frame of the Game scene with 1,000 frame listeners and 1,000
// second listeners registered with the hub.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/System/GamePlayManager.h"
#include "game/System/SceneManager.h"

namespace {

// Each counter implements just one hub interface, so its AddListener call registers it for that
// one kind of tick. The sum gives the callback a little real work.
class FrameCounter : public engine::Behaviour, public IUpdateListener {
  public:
    float total = 0;
    void UpdateFrame(float deltaTime) override { total += deltaTime; }
};

class SecondCounter : public engine::Behaviour, public IUpdateSecondListener {
  public:
    int seconds = 0;
    void UpdateSecond() override { ++seconds; }
};

void BM_GameSceneFrameWithListeners(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::SaveStore::Close();
    Content::GameBoot game(1.0 / 60.0, Content::GameBoot::BuildCatalogPath(),
                           engine::AudioSystem::Output::Offline);
    engine::InputInjector input;
    // False while the scene manager or its current scene does not exist yet, so it can be polled
    // from the very first frame.
    auto inScene = [](const char* name) {
        auto* sm = BasePlatform::BaseSystem::SceneManager::Instance();
        return sm && sm->CurScene() && sm->CurScene()->name == name;
    };
    // Both waits are capped at 600 frames, 10 seconds of game time at a 1/60 step, so a boot that
    // stalls ends in the check below instead of hanging the run.
    for (int i = 0; i < 600 && !inScene("Lobby"); ++i) game.Engine().Frame();
    input.Tap({360, 640});
    for (int i = 0; i < 600 && !inScene("Game"); ++i) {
        // The tap was queued after the first wait, so only this loop has input to feed, ahead of
        // each engine frame.
        input.BeginFrame();
        game.Engine().Frame();
    }
    if (!inScene("Game")) {
        state.SkipWithError("the game did not start");
        return;
    }
    GamePlayManager* hub = GamePlayManager::Instance();
    for (int i = 0; i < 1000; ++i) {
        hub->AddListener(engine::GameObject::Create("Frame")->AddComponent<FrameCounter>());
        hub->AddListener(engine::GameObject::Create("Second")->AddComponent<SecondCounter>());
    }
    // One untimed frame lets the 2,000 new Behaviours get through their first-frame work, leaving
    // the steady state for the loop.
    game.Engine().Frame();
    for (auto _ : state) game.Engine().Frame();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_GameSceneFrameWithListeners)->Unit(benchmark::kMicrosecond);

}  // namespace
