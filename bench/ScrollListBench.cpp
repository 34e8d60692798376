// The cost of keeping a 1,000-item recycling list right as it scrolls: one
// value-changed step after the content moved, as the scroll view raises it once
// a frame. Arg 0: a drag's step of 37 units (about one row moves every few
// steps); arg 1: a jump of 40 rows at once (a fling or a code move), which
// refills the whole window of rows. Down to the end and back up, over and over.
#include <benchmark/benchmark.h>

#include "content/ui/ListLook.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace {

class BenchRow : public InfiniteScrollSlot {
  public:
    int shown = -1;
};

class BenchScreen : public engine::Behaviour {
  public:
    int fills = 0;
    void Fill(int index, InfiniteScrollSlot* slot) {
        ++fills;
        static_cast<BenchRow*>(slot)->shown = index;
    }
};

void BM_ScrollRecyclingStep1000Items(benchmark::State& state) {
    engine::Engine e;
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<BenchScreen>();
    engine::GameObject* row =
        Content::UI::BuildRowCard(canvas->transform(), {600, 150}, Content::UI::Colors().card);
    row->AddComponent<BenchRow>();
    VerticalInfiniteScroll* list =
        Content::UI::BuildScrollList(canvas->transform(), {.size = {640, 1000}}, row);
    list->Init(engine::BindWeak(screen, &BenchScreen::Fill));
    e.Frame();
    list->Open(1000, 0);
    engine::RectTransform* content = list->scrollRect->content.Get();
    const float end = content->sizeDelta().y - 1000.0f;
    const float step = state.range(0) == 0 ? 37.0f : 40.0f * (150.0f + 16.0f);
    float y = 0, direction = 1;
    for (auto _ : state) {
        y += direction * step;
        if (y > end || y < 0) {
            direction = -direction;
            y = y > end ? end : 0.0f;
        }
        content->SetAnchoredPosition({0, y});
        list->OnScroll({});
    }
    benchmark::DoNotOptimize(screen->fills);
    state.counters["fills/step"] =
        benchmark::Counter(static_cast<double>(screen->fills), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollRecyclingStep1000Items)->ArgName("jump")->Arg(0)->Arg(1);

}  // namespace
