// Text laid out and drawn as it changes: counters that change every frame, at one
// size or at two sizes of the same face (a handle of the face per size, so neither
// size flushes the other's glyphs: one handle set to each size in turn took about
// 0.25 ms a switch for Noto Sans), and a Japanese caption that must shrink to fit
// its box.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/Fonts.h"
#include "engine/ui/TextLayout.h"

namespace {

// Two new counter strings a frame, each laid out and rendered (arg 1: at two sizes).
void BM_CountersChangingEveryFrame(benchmark::State& state) {
    const engine::Font& font = *engine::Fonts::Numbers();
    engine::TextLayoutSettings gold, timer;
    gold.pixelSize = 34;
    timer.pixelSize = state.range(0) != 0 ? 26 : 34;
    int n = 0;
    for (auto _ : state) {
        ++n;
        auto a = engine::LayoutText(font, std::to_string(1000000 + n * 7), gold);
        auto b = engine::LayoutText(font, "1 more in " + std::to_string(n % 100000), timer);
        benchmark::DoNotOptimize(a.width + b.width);
    }
}
BENCHMARK(BM_CountersChangingEveryFrame)->ArgName("two_sizes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The comic's last caption in Japanese, three lines at its size in a box of two: laid out at
// the largest size that fits (arg 1), or at its size only (arg 0).
void BM_CaptionShrunkToFit(benchmark::State& state) {
    const engine::Font& font = *engine::Fonts::ForLanguage("ja");
    engine::TextLayoutSettings s;
    s.pixelSize = 34;
    s.width = 600;
    s.height = 136;
    s.characterSpacing = -4;
    s.lineSpacing = 12;
    s.shrinkToFit = state.range(0) != 0;
    const std::string caption = "小さなねこがお魚につられてやってきて、\nここに住むことに。ドローしよう！";
    for (auto _ : state) benchmark::DoNotOptimize(engine::LayoutText(font, caption, s).lineCount);
}
BENCHMARK(BM_CaptionShrunkToFit)->ArgName("shrink")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
