// Opening and closing a popup through the screen manager: the cached screen's
// whole lifecycle (request, show motion, popup ordering, close) over the frames
// it takes, with five other screens open under it.
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/UITween.h"

namespace {

// The empty hooks add no work of their own, which leaves the manager's handling of the screen as
// what is measured.
class BenchScreen : public UIBase {
  public:
    void Init() override {}
    void Remove() override {}
};

// Builds a template, not a live screen; `type` decides how the manager treats it among other
// popups.
engine::GameObject* BuildPopup(const char* name, UIOpenType type) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(name, true);
    root->AddComponent<BenchScreen>()->openType = type;
    auto* show = root->AddComponent<engine::TweenAnimation>();
    show->id = "Show";
    show->animationType = engine::TweenAnimationType::Scale;
    show->endValueV3 = {1.1f, 1.1f, 1.0f};
    show->duration = 0.05f;
    // The motion must not start by itself, so it waits to be played when the screen is shown.
    show->autoPlay = false;
    root->AddComponent<UITween>();
    return root;
}

void BM_OpenAndClosePopup(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e;
    engine::GameObject::Create("Main")->AddComponent<BasePlatform::BaseSystem::Main>();
    engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    auto* root = engine::GameObject::Create("UIManager");
    auto* ui = root->AddComponent<UIManager>();
    auto* canvas = engine::GameObject::CreateUI("UICanvas", root->transform());
    // The canvas is assigned before the first frame runs, so anything the manager does in that
    // frame finds it set.
    ui->uiCanvas = engine::Ref<engine::Canvas>(canvas->AddComponent<engine::Canvas>());
    canvas->AddComponent<engine::CanvasScaler>();
    e.Frame();
    const UIType under[] = {UIType::MenuUI, UIType::WorldUI, UIType::ShopUI, UIType::CatDetailUI,
                            UIType::CardGuideUI};
    // Each template is registered before its screen is requested, so the address can be resolved.
    // The builder captures `t` by value because it may run after the loop has moved on. ShopUI
    // alone is OnlyPopup; the other four are MultiPopup.
    for (UIType t : under) {
        engine::Assets::RegisterTemplate(ui->ScreenTable().at(t).Address(), [t] {
            return BuildPopup("Under", t == UIType::ShopUI ? UIOpenType::OnlyPopup : UIOpenType::MultiPopup);
        });
        ui->OpenUI(t);
    }
    engine::Assets::RegisterTemplate(ui->ScreenTable().at(UIType::InventoryUI).Address(),
                                     [] { return BuildPopup("InventoryUI", UIOpenType::MultiPopup); });
    // One pass covers six frames, four after opening and two after closing, so the reported time
    // is for the whole cycle and not for a frame. At 60 frames a second the 0.05 s motion takes
    // three frames, which fits in the four.
    for (auto _ : state) {
        ui->OpenUI(UIType::InventoryUI);
        for (int i = 0; i < 4; ++i) e.Frame();
        ui->CloseUI(UIType::InventoryUI);
        for (int i = 0; i < 2; ++i) e.Frame();
    }
    benchmark::DoNotOptimize(ui->IsOpen(UIType::InventoryUI));
    // The log switch is shared by the whole process, so it is turned back on for the benchmarks
    // that follow.
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_OpenAndClosePopup)->Unit(benchmark::kMicrosecond);

}  // namespace
