// Start-up: the whole game booted headless (sound rendered offline, as a headless
// run does) until the title is open and takes a tap, then torn down. The first
// boot in the process also pays for what later ones find cached (the fonts opened,
// the skin's pictures drawn); scripts/measure-startup times a fresh process.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/GameIdentity.h"
#include "content/scenes/GameBoot.h"
#include "engine/app/AppIdentity.h"
#include "engine/log/Log.h"
#include "engine/render/AppIcon.h"
#include "engine/save/SaveStore.h"
#include "game/System/SceneManager.h"
#include "game/System/UIManager.h"

namespace {

bool InLobby() {
    auto* sm = BasePlatform::BaseSystem::SceneManager::Instance();
    return sm && sm->CurScene() && sm->CurScene()->name == "Lobby";
}

bool TitleOpen() {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr && ui->IsActivated(UIType::TitleUI);
}

void BM_BootToTitle(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::SaveStore::Close();
    int frames = 0, lobbyFrames = 0;
    for (auto _ : state) {
        auto game = std::make_unique<Content::GameBoot>(1.0 / 60.0, Content::GameBoot::BuildCatalogPath(),
                                                        engine::AudioSystem::Output::Offline);
        lobbyFrames = InLobby() ? 0 : -1;  // 0: started before the first frame
        for (frames = 0; frames < 1200 && !TitleOpen(); ++frames) {
            game->Engine().Frame();
            if (lobbyFrames < 0 && InLobby()) lobbyFrames = frames + 1;
        }
        if (!TitleOpen()) {
            state.SkipWithError("the title did not open");
            break;
        }
        state.PauseTiming();
        game.reset();
        engine::SaveStore::DeleteAll();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;            // until the title is open (0: before the first frame)
    state.counters["lobbyFrames"] = lobbyFrames;  // until the Lobby scene started
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the window pays for its icon when it opens: the game's SVG found in the content
// folder, checked at its own size and drawn at the icon's.
void BM_WindowIcon(benchmark::State& state) {
    engine::SetAppIdentity(Content::GameIdentity());  // as the game's start-up does
    int side = 0;
    for (auto _ : state) {
        engine::Raster icon = engine::LoadAppIcon(128);
        side = icon.width;
        benchmark::DoNotOptimize(icon.pixels.data());
    }
    state.counters["side"] = side;
}
BENCHMARK(BM_WindowIcon)->Unit(benchmark::kMillisecond);

// One frame of the title once it is open: the backdrop, the cat, the cards and their shadows.
void BM_TitleFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::SaveStore::Close();
    {
        Content::GameBoot game(1.0 / 60.0, Content::GameBoot::BuildCatalogPath(),
                               engine::AudioSystem::Output::Offline);
        for (int i = 0; i < 1200 && !TitleOpen(); ++i) game.Engine().Frame();
        for (int i = 0; i < 120; ++i) game.Engine().Frame();  // past the opening tweens
        if (!TitleOpen()) state.SkipWithError("the title did not open");
        for (auto _ : state) game.Engine().Frame();
    }
    engine::SaveStore::DeleteAll();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
