#pragma once
// The yardstick every drawing benchmark stands beside: one memcpy of a whole
// 720×1280 frame, timed in the same run (the median of 51 copies), so a busy
// machine slows both alike. Reported as the counters "memcpy_ms" and
// "x_memcpy" (the frame's drawing time over the copy's).
//
// The drawing benchmarks draw in the renderer's default number of bands (the
// cores the run may use, at most 4: pin it with taskset), or in CATCARDS_BANDS
// bands when that is set; each reports "bands" and "cores".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/thread/WorkCrew.h"

inline double FrameMemcpyMs() {
    std::vector<uint32_t> from(720 * 1280, 0xFF336699u), to(720 * 1280);
    std::vector<double> ms;
    for (int i = 0; i < 51; ++i) {
        auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + 25, ms.end());
    return ms[25];
}

// Sets the memcpy counters of a benchmark whose iterations each drew one frame.
inline void ReportBesideMemcpy(benchmark::State& state, double frameMs) {
    const double copy = FrameMemcpyMs();
    state.counters["memcpy_ms"] = copy;
    state.counters["x_memcpy"] = copy > 0 ? frameMs / copy : 0;
}

// Draws in CATCARDS_BANDS bands when it is set (1 to 64), else in the renderer's default.
inline void UseBenchBands(engine::Renderer& renderer) {
    const char* asked = std::getenv("CATCARDS_BANDS");
    const int bands = asked != nullptr ? std::atoi(asked) : 0;
    renderer.bands = bands >= 1 ? bands : engine::Renderer::DefaultBands();
}

// Sets the "bands" and "cores" counters: how the frames were drawn.
inline void ReportBands(benchmark::State& state, const engine::Renderer& renderer) {
    state.counters["bands"] = renderer.bands;
    state.counters["cores"] = engine::WorkCrew::Cores();
}
