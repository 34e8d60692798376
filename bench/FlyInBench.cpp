// One frame of the reward fly-in screen during a burst of 90 and of 450 icons in
// flight (half fish falling to the floor line, half reward icons spreading), the
// frame's logic (tasks, tweens, pools) measured apart from its drawing. The items
// processed are icons, so the cost per icon shows whether it stays flat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchContent.h"
#include "bench/FrameReference.h"
#include "content/templates/UITemplates.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/UIObjectPool.h"
#include "game/UI/World/RewardAnimationUI.h"

namespace {

// The screen manager with its canvas, the bus and the fly-in screen open.
struct FlyInStage {
    engine::Engine engine;
    UIManager* ui = nullptr;
    RewardAnimationUI* screen = nullptr;

    FlyInStage() {
        engine::Screen::Reset();
        ServeLoads(engine);
        engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
        engine::GameObject::Create("MessageSender")->AddComponent<MessageSender>();
        auto* root = engine::GameObject::Create("UIManager");
        ui = root->AddComponent<UIManager>();
        auto* canvas = engine::GameObject::CreateUI("UICanvas", root->transform());
        ui->uiCanvas = engine::Ref<engine::Canvas>(canvas->AddComponent<engine::Canvas>());
        ui->canvasScaler = engine::Ref<engine::CanvasScaler>(canvas->AddComponent<engine::CanvasScaler>());
        ui->canvasGroup = engine::Ref<engine::CanvasGroup>(canvas->AddComponent<engine::CanvasGroup>());
        Content::UI::RegisterUITemplates();
        engine.Frame();
        ui->OpenUI(UIType::RewardAnimationUI);
        engine.Frame();
        screen = ui->GetUI<RewardAnimationUI>(UIType::RewardAnimationUI);
    }

    int Flying() const {
        return static_cast<int>(screen->objectPool->GetActiveList().size() +
                                screen->fishObjectPool->GetActiveList().size());
    }

    // Every icon of the burst is taken in one frame (one request per icon), then
    // the burst runs 0.5 s: the fish are falling, the rewards spreading.
    void Burst(int icons) {
        MessageSender::Instance()->RewardAnimationDespwanAll();
        for (int i = 0; i < icons; ++i) {
            const bool fish = i % 2 == 0;
            MessageSender::Instance()->ShowRewardAnimation(
                {360.0f, 640.0f, 0.0f}, "Card", i % 4 == 0 ? "ic_fish" : "ic_fever_fish", 1,
                RewardAnimaitonCategory::None, [] {},
                fish ? RewardAniRangeType::Floor : RewardAniRangeType::Circle, 300, 0.0f);
        }
        for (int i = 0; i < 30; ++i) engine.Frame();
    }
};

void BM_FlyInFrameLogic(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    {
        FlyInStage stage;
        const int icons = static_cast<int>(state.range(0));
        stage.Burst(icons);
        int frames = 0;
        for (auto _ : state) {
            // Re-start the burst before the reward icons land (1.0 s), outside the timing.
            if (++frames == 20) {
                state.PauseTiming();
                stage.Burst(icons);
                frames = 0;
                state.ResumeTiming();
            }
            stage.engine.Frame();
        }
        state.counters["flying"] = stage.Flying();
        state.SetItemsProcessed(state.iterations() * icons);
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_FlyInFrameLogic)->Arg(90)->Arg(450)->Unit(benchmark::kMicrosecond);

void BM_FlyInFrameDrawing(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    {
        FlyInStage stage;
        const int icons = static_cast<int>(state.range(0));
        stage.Burst(icons);
        auto renderer = engine::Renderer::Create(720, 1280, false);
        renderer->Detach();  // drawn by hand below, so the frame's logic stays out of the timing
        UseBenchBands(*renderer);
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) renderer->Render();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ReportBesideMemcpy(state, state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0);
        ReportBands(state, *renderer);
        state.counters["flying"] = stage.Flying();
        state.SetItemsProcessed(state.iterations() * icons);
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_FlyInFrameDrawing)->Arg(90)->Arg(450)->Unit(benchmark::kMicrosecond);

}  // namespace
