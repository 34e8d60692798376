// One frame of the whole game at play: the main HUD over the home map with 12
// placed cats, during a fly-in burst of 90 and of 450 fish icons flying to the
// HUD's fish gauge (each landing pays into the player data and animates the
// gauge and the "+N" label). The frame's logic is measured apart from its
// drawing; the items processed are icons.
#include <benchmark/benchmark.h>

#include "bench/HomeStage.h"
#include "game/Message/MessageSender.h"

namespace {

struct HudStage : HomeStage {
    // The icons of a burst in one frame (one request per card, as a draw posts them), then 0.5 s of flight.
    void Burst(int icons) {
        MessageSender::Instance()->RewardAnimationDespwanAll();
        for (int card = 0; card < 3; ++card) {
            MessageSender::Instance()->ShowRewardAnimation(
                {180.0f + 180.0f * card, 680.0f, 0.0f}, "Card", "ic_fish", icons / 3,
                RewardAnimaitonCategory::Gauge, [] {}, RewardAniRangeType::Floor, 80, 0.0f);
        }
        for (int i = 0; i < 30; ++i) Frame();
    }
};

void BM_HudFrameLogicDuringFlyIn(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    {
        HudStage stage;
        const int icons = static_cast<int>(state.range(0));
        stage.Burst(icons);
        int frames = 0;
        for (auto _ : state) {
            if (++frames == 20) {  // a new burst before the icons land, outside the timing
                state.PauseTiming();
                stage.Burst(icons);
                frames = 0;
                state.ResumeTiming();
            }
            stage.Frame();
        }
        state.counters["cats"] = UserDataManager::Instance()->GetDecoCatCount();
        state.SetItemsProcessed(state.iterations() * icons);
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_HudFrameLogicDuringFlyIn)->Arg(90)->Arg(450)->Unit(benchmark::kMicrosecond);

void BM_HudFrameDrawingDuringFlyIn(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    {
        HudStage stage;
        const int icons = static_cast<int>(state.range(0));
        stage.Burst(icons);
        for (auto _ : state) stage.game->Renderer()->Render();
        state.counters["cats"] = UserDataManager::Instance()->GetDecoCatCount();
        state.SetItemsProcessed(state.iterations() * icons);
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_HudFrameDrawingDuringFlyIn)->Arg(90)->Arg(450)->Unit(benchmark::kMicrosecond);

}  // namespace
