#pragma once
// Engine-internal: the turned picture's path. Its rows are found from the polygon's edges worked
// out once, the runs inside the ink and inside the clamp with no division a row, and where no
// texel a row samples is clamped each pixel's four texels are fetched, mixed, shaded and laid over
// the screen in one pass, a few pixels at a time in vector registers, with the same integer
// arithmetic as the general loop (so the same pixels). Include only from the painter's sources.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/render/PaintSpans.h"

namespace engine {

struct PaintVertex;

namespace paint {

// 1 / step, for the runs below, worked out once for a drawing.
inline double InverseStep(int64_t step) {
    return step == 0 ? 0.0 : 1.0 / static_cast<double>(step);
}

// Where RunInside's run [i0, i1) begins and ends, estimated in floating point with no division
// (inverse: InverseStep(step)), each end as (first, past) with first <= past: the exact end lies in
// [first, past], both in [0, n]. The estimate is off by far less than a pixel, so the ends are the
// exact one or its neighbours.
struct RunEstimate {
    int begin0 = 0, begin1 = 0, end0 = 0, end1 = 0;
};
inline RunEstimate EstimateRun(int64_t start, int64_t step, double inverse, int64_t lo, int64_t hi, int n) {
    if (step == 0) {  // every pixel or none
        const int all = lo <= start && start <= hi ? n : 0;
        return {0, all == n ? 0 : n, all, all};
    }
    // RunInside's run begins at ⌈a⌉ and ends at ⌊b⌋ + 1.
    double a = static_cast<double>(lo - start) * inverse, b = static_cast<double>(hi - start) * inverse;
    if (step < 0) std::swap(a, b);
    const double last = static_cast<double>(n);
    auto at = [last](double v) { return static_cast<int>(std::min(std::max(v, 0.0), last)); };
    return {at(a - 1.0), at(a + 2.0), at(b), at(b + 2.0)};
}

// A run at least as wide as RunInside's (i0 == i1 when none of it is left).
inline void RunAround(int64_t start, int64_t step, double inverse, int64_t lo, int64_t hi, int n, int& i0,
                      int& i1) {
    const RunEstimate e = EstimateRun(start, step, inverse, lo, hi, n);
    i0 = e.begin0, i1 = std::max(e.end1, i0);
}

// A run inside RunInside's (i0 == i1 when none of it is left).
inline void RunWithin(int64_t start, int64_t step, double inverse, int64_t lo, int64_t hi, int n, int& i0,
                      int& i1) {
    const RunEstimate e = EstimateRun(start, step, inverse, lo, hi, n);
    i0 = e.begin1, i1 = std::max(e.end0, i0);
}

// Pixels of a turned row's [0, n) whose sampling coordinates and their neighbours lie inside the
// clamp (some at the ends may be left out), as [i0, i1).
inline void RunUnclamped(int64_t u, int64_t w, int64_t du, int64_t dw, double inverseDu, double inverseDw,
                         const Sampler& s, int n, int& i0, int& i1) {
    int j0 = 0, j1 = 0;
    RunWithin(u - 32768, du, inverseDu, int64_t{s.cx0} << 16, (int64_t{s.cx1} << 16) - 1, n, i0, i1);
    RunWithin(w - 32768, dw, inverseDw, int64_t{s.cy0} << 16, (int64_t{s.cy1} << 16) - 1, n, j0, j1);
    i0 = std::max(i0, j0), i1 = std::max(std::min(i1, j1), i0);
}

// One turned row (dw != 0) of n pixels from (u, w), its pixels [i0, i1) unclamped (RunUnclamped):
// those through the fused loop, the rest as the general loop does them. Not for the reference loops.
using TurnedRowFn = void (*)(uint32_t*, int, int64_t, int64_t, int64_t, int64_t, int, int, const Sampler&,
                             const Tint&);
TurnedRowFn PickTurnedRow(Shade shade);

// Which vector code the fused loop runs: the widest the processor has (512, 256 or 128 bits), at
// most 256 or 128 bits, or none (the caller's general run does every pixel, as on processors it has
// no code for). Tests draw each way to compare them with the general loop.
enum class FusedWidth { Widest, Bits256, Bits128, Off };
void SetFusedWidth(FusedWidth width);

// Draws the first pixels of a run of n into dst, pixel i sampling at (fu + i·du, fw + i·dw)
// (16.16, the sampling point half a texel up and left of the pixel's centre, as the general loop
// takes it), each of those and its right and lower neighbours inside the raster. Returns how
// many it drew (all with 512 bits; else a multiple of four, n rounded down; 0 with no vector
// code); the caller draws the rest.
template <Shade S>
int AffineRun(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw, int32_t du,
              int32_t dw, int n, const Tint& t);

// The most vertices FillTurned takes.
constexpr int kTurnedMostVertices = 16;

// A turned (or otherwise not axis-aligned) textured polygon, as the painter hands it over.
struct TurnedFill {
    const PaintVertex* vertices = nullptr;
    int count = 0;
    uint32_t* frame = nullptr;  // rows top-down; pixel row py (bottom-left origin) is height − 1 − py
    int height = 0, pitch = 0;
    int y0 = 0, y1 = 0;          // the pixel rows to look at
    int clipX0 = 0, clipX1 = 0;  // the columns drawing may touch
    // texel = (u0, v0) + (dudx, dvdx)·(x − px) + (dudy, dvdy)·(y − py), raster pixels
    float px = 0, py = 0, u0 = 0, v0 = 0, dudx = 0, dvdx = 0, dudy = 0, dvdy = 0;
    bool inked = false;  // only the pixels around the raster's ink are drawn (the rest would lay 0)
    SpanFn span = nullptr;
    TurnedRowFn turnedRow = nullptr;  // for a bilinear drawing with dw != 0, else null
    const Sampler* sampler = nullptr;
    const Tint* tint = nullptr;
};

// Draws it row by row exactly as the painter's general row loop does.
void FillTurned(const TurnedFill& f);

}  // namespace paint
}  // namespace engine
