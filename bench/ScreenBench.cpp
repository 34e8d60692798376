// The drawing of one frame of each screen a newcomer sees, in play: the home map
// with 12 placed cats under the HUD, a card draw (its cards, fever and fish,
// frame after frame through whole draws), and each popup opened over the home
// (shop, cat inventory, collection, decorations), and the frame that opens the cat
// inventory with its portraits not rasterised yet. Each stands beside a memcpy of
// the frame timed in the same run (see FrameReference.h); "worst_ms" is the
// slowest frame the run drew.
//
// The screens' benchmarks measure steady drawing: each draws its screen once before
// the timed frames, so the frame that makes all the screen's rasters is not averaged
// in. That frame is measured on its own (BM_ScreenInventoryFirstFrame, and the
// newcomer run's list of slow frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/FrameReference.h"
#include "bench/HomeStage.h"
#include "content/scenes/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI_Draw.h"

namespace {

// Times the drawing of each iteration; between iterations, `between` runs outside the timing.
// "median_ms" is the middle frame and "rasters_ms" the time a frame spent, on average, getting its
// textures' rasters (made on their first use at a size): the part that is not painting;
// "rasters_p90_ms" is that time in the frame one in ten frames exceeds (rasters made often).
template <class Between>
void DrawFrames(benchmark::State& state, HomeStage& stage, Between between) {
    double total = 0, worst = 0, rasters = 0;
    UseBenchBands(*stage.game->Renderer());
    stage.Draw();  // the screen's rasters are made here, before the timing
    std::vector<double> frames, rasterFrames;
    engine::Painter& painter = stage.game->Renderer()->painter();
    painter.SetTimingRasters(true);
    for (auto _ : state) {
        state.PauseTiming();
        between();
        state.ResumeTiming();
        const double ms = stage.Draw();
        total += ms;
        worst = std::max(worst, ms);
        rasters += painter.rasterMs();
        frames.push_back(ms);
        rasterFrames.push_back(painter.rasterMs());
    }
    painter.SetTimingRasters(false);
    const double n = std::max<double>(1.0, static_cast<double>(frames.size()));
    if (!frames.empty()) {
        std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2),
                         frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
        const auto p90 = rasterFrames.begin() + static_cast<std::ptrdiff_t>(rasterFrames.size() * 9 / 10);
        std::nth_element(rasterFrames.begin(), p90, rasterFrames.end());
        state.counters["rasters_p90_ms"] = *p90;
    }
    state.counters["rasters_ms"] = rasters / n;
    state.counters["worst_ms"] = worst;
    ReportBesideMemcpy(state, state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0);
    ReportBands(state, *stage.game->Renderer());
}

void BM_ScreenHomeWith12Cats(benchmark::State& state) {
    HomeStage stage;
    if (!stage.AtHome()) return state.SkipWithError("the game did not reach the home map");
    // The cats keep wandering: a frame of logic between drawings.
    DrawFrames(state, stage, [&] { stage.Frame(); });
}
BENCHMARK(BM_ScreenHomeWith12Cats)->Unit(benchmark::kMicrosecond);

void BM_ScreenCardDraw(benchmark::State& state) {
    HomeStage stage;
    auto* draw = engine::FindFirstActive<MenuUI_Draw>();
    if (!stage.AtHome() || draw == nullptr) return state.SkipWithError("the game did not reach the home map");
    UserDataManager* user = UserDataManager::Instance();
    // Draw after draw, each frame of them drawn: the cards turning, the fever, the fish flying.
    DrawFrames(state, stage, [&] {
        if (!draw->IsDrawing() && !draw->IsDrawCat()) {
            if (user->GetDrawCount() < 5) user->AddDrawCount(50);
            draw->OnClickBtnDraw();
        }
        stage.Frame();
    });
}
BENCHMARK(BM_ScreenCardDraw)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_ScreenPopup(benchmark::State& state) {
    HomeStage stage;
    if (!stage.AtHome()) return state.SkipWithError("the game did not reach the home map");
    const auto type = static_cast<UIType>(state.range(0));
    UIManager::Instance()->OpenUI(type);
    for (int i = 0; i < 60; ++i) stage.Frame();  // the popup's opening tween is over
    if (!UIManager::Instance()->IsActivated(type)) return state.SkipWithError("the popup did not open");
    DrawFrames(state, stage, [&] { stage.Frame(); });
}
BENCHMARK(BM_ScreenPopup)
    ->ArgName("ui")
    ->Arg(static_cast<int>(UIType::ShopUI))
    ->Arg(static_cast<int>(UIType::InventoryUI))
    ->Arg(static_cast<int>(UIType::CatCollectionUI))
    ->Arg(static_cast<int>(UIType::DecoInventoryUI))
    ->Unit(benchmark::kMicrosecond);

// The first frame of the cat inventory drawn over the home, the home's own rasters made and the
// inventory's (a portrait for every cat) not: the frame that makes them all.
void BM_ScreenInventoryFirstFrame(benchmark::State& state) {
    HomeStage stage;
    if (!stage.AtHome()) return state.SkipWithError("the game did not reach the home map");
    const size_t budget = engine::Texture::rasterBudget();
    DrawFrames(state, stage, [&] {
        UIManager::Instance()->CloseUI(UIType::InventoryUI);
        for (int i = 0; i < 30; ++i) stage.Frame();
        // Every raster the home does not draw goes; the home's are made again.
        engine::Texture::SetRasterBudget(0);
        for (int i = 0; i <= engine::Texture::kWorkingFrames; ++i) engine::Texture::TrimRasters();
        stage.Draw();
        engine::Texture::SetRasterBudget(budget);
        UIManager::Instance()->OpenUI(UIType::InventoryUI);
        for (int i = 0; i < 60; ++i) stage.Frame();  // the popup's opening tween is over
    });
    if (!UIManager::Instance()->IsActivated(UIType::InventoryUI))
        state.SkipWithError("the popup did not open");
}
BENCHMARK(BM_ScreenInventoryFirstFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
