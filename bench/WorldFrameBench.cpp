// One frame of the Game scene with 12 placed cats wandering on the home map:
// the frame's logic (updates, the cats' tweens, tasks) with drawing detached,
// and the drawing of that world alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "game/GamePlay/ModeController.h"
#include "game/GamePlay/VelmoorMode.h"
#include "game/System/GamePlayManager.h"
#include "game/System/SceneManager.h"
#include "game/System/UserDataManager.h"

namespace {

constexpr int kCats[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 2001, 2002};

// Boots to play with the 12 cats placed; null (and the bench skipped) when it does not get there.
std::unique_ptr<Content::GameBoot> BootWithCats(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::SaveStore::Close();
    engine::SaveStore::DeleteAll();
    auto game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
    engine::InputInjector input;
    auto inScene = [](const char* name) {
        auto* sm = BasePlatform::BaseSystem::SceneManager::Instance();
        return sm && sm->CurScene() && sm->CurScene()->name == name;
    };
    for (int i = 0; i < 600 && !inScene("Lobby"); ++i) game->Engine().Frame();
    UserDataManager* user = UserDataManager::Instance();
    for (int id : kCats) {
        user->AddCat(id);
        user->AddDecoCat(id);
    }
    input.Tap({360, 640});
    for (int i = 0; i < 600 && !GamePlayManager::Instance()->IsIntializedGame(); ++i) {
        input.BeginFrame();
        game->Engine().Frame();
    }
    auto* mode = ModeController::Instance()
                     ? dynamic_cast<VelmoorMode*>(ModeController::Instance()->CurMode())
                     : nullptr;
    if (!mode || mode->Actors().size() != std::size(kCats)) {
        state.SkipWithError("the game did not start with its 12 cats");
        return nullptr;
    }
    for (int i = 0; i < 60; ++i) game->Engine().Frame();  // the cats are under way
    return game;
}

void BM_WorldFrameLogic(benchmark::State& state) {
    auto game = BootWithCats(state);
    if (!game) return;
    game->Renderer()->Detach();
    for (auto _ : state) game->Engine().Frame();
    game->Renderer()->Attach(game->Engine());
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_WorldFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameDrawing(benchmark::State& state) {
    auto game = BootWithCats(state);
    if (!game) return;
    for (auto _ : state) game->Renderer()->Render();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_WorldFrameDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
