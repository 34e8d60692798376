// The painter's turned-picture path on its own: 450 turned and scaled icons (a round icon with a
// soft edge and clear margins, as the fly-in's fish and rewards are) drawn into one frame, with
// each vector width of the fused loop and with none, beside the memcpy of a frame. The width
// the processor picks by itself is "widest"; the others show what machines without it get.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/FrameReference.h"
#include "engine/render/PaintAffine.h"
#include "engine/render/Painter.h"
#include "engine/render/Raster.h"

namespace {

// A disc of colour in a square with clear corners and margins, its rim partly clear.
engine::Raster IconRaster(int size) {
    std::vector<uint32_t> argb(static_cast<size_t>(size) * size, 0u);
    const float c = static_cast<float>(size) / 2.0f, r = c * 0.85f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            if (a <= 0.0f) continue;
            const auto alpha = static_cast<uint32_t>(a * 255.0f);
            argb[static_cast<size_t>(y) * size + x] =
                (alpha << 24) | 0xF0A040u | static_cast<uint32_t>(x & 0x1F);
        }
    return engine::Raster::FromStraight(size, size, argb.data(), size);
}

void BM_TurnedIconsDrawn(benchmark::State& state) {
    const auto width = static_cast<engine::paint::FusedWidth>(state.range(0));
    constexpr int kW = 720, kH = 1280, kIcons = 450;
    const engine::Raster icon = IconRaster(192);
    std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH, 0xFF557733u);
    engine::Painter painter(frame.data(), kW, kH, kW);
    struct Placed {
        engine::PaintVertex v[4];
    };
    std::vector<Placed> placed(kIcons);
    std::mt19937 rng(18);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (Placed& p : placed) {
        const float cx = uniform(0, kW), cy = uniform(0, kH), half = 96.0f * uniform(0.7f, 1.2f);
        const float turn = uniform(-3.14f, 3.14f), cs = std::cos(turn) * half, sn = std::sin(turn) * half;
        const engine::Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const engine::Vec2 uvs[4] = {{0, 192}, {192, 192}, {192, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k)
            p.v[k] = {
                {cx + corners[k].x * cs - corners[k].y * sn, cy + corners[k].x * sn + corners[k].y * cs},
                uvs[k]};
    }
    engine::paint::SetFusedWidth(width);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const Placed& p : placed) painter.FillConvexRaster(p.v, 4, icon, engine::Color::white());
        benchmark::DoNotOptimize(frame.data());
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::paint::SetFusedWidth(engine::paint::FusedWidth::Widest);
    ReportBesideMemcpy(state, state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0);
    state.SetItemsProcessed(state.iterations() * kIcons);
    const char* names[] = {"widest", "256 bits", "128 bits", "none"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_TurnedIconsDrawn)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
