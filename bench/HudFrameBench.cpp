// One frame of the whole game at play: the main HUD over the home map with 12
// placed cats, during a fly-in burst of 90 and of 450 fish icons flying to the
// HUD's fish gauge (each landing pays into the player data and animates the
// gauge and the "+N" label). The frame's logic is measured apart from its
// drawing; the items processed are icons.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/Message/MessageSender.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"

namespace {

struct HudStage {
    std::unique_ptr<Content::GameBoot> game;
    engine::InputInjector input;

    HudStage() {
        engine::SaveStore::Close();
        engine::SaveStore::DeleteAll();
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
        game->Renderer()->Detach();  // drawn by hand in the drawing benchmark
        for (int i = 0; i < 4000; ++i) {
            auto* gpm = GamePlayManager::Instance();
            if (gpm && gpm->IsIntializedGame() && UIManager::Instance()->IsActivated(UIType::MenuUI)) break;
            if (i % 40 == 20) input.Tap({360, 640});
            Frame();
        }
        // Twelve placed cats (the placement limit), each spawned on the map by the play mode.
        UserDataManager* user = UserDataManager::Instance();
        for (int i = 0; i < 12; ++i) {
            user->AddFish(user->GetCatNeedFish());
            user->DrawCat({-3.0f + 0.5f * i, -1.0f + 0.2f * (i % 5), 0.0f});
        }
        for (int i = 0; i < 600; ++i) Frame();  // the summons the fish started run out
        for (UIType t : {UIType::CatDrawResultUI, UIType::CardGuideUI}) UIManager::Instance()->CloseUI(t);
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~HudStage() {
        game.reset();
        engine::SystemClock::Reset();
    }
    void Frame() {
        input.BeginFrame();
        game->Engine().Frame();
    }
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
