#pragma once
// Engine-internal: the turned picture's path. Its rows are found from the polygon's edges worked
// out once, the runs inside the ink and inside the clamp with no division a row, and where no
// texel a row samples is clamped each pixel's four texels are fetched, mixed, shaded and laid over
// the screen in one pass, a few pixels at a time in vector registers, with the same integer
// arithmetic as the general loop (so the same pixels). Include only from the painter's sources.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/PaintSpans.h"

namespace engine {

struct PaintVertex;

namespace paint {

// One bound a turned row's pixels are tested against: pixel i's coordinate a·u + b·w (16.16, from
// the row's first sampling point (su, sw), stepping a·du + b·dw a pixel) lies in [lo, hi], the test
// of RunInside. Worked out once for a drawing, so that a row costs a few multiplications, with no
// division and no branch: where RunInside's run begins and ends is estimated in floating point,
// off by far less than a pixel, then given with a pixel or two to spare one way or the other.
class RunBound {
  public:
    RunBound() = default;
    RunBound(int a, int b, int64_t lo, int64_t hi, int64_t du, int64_t dw)
        : _a(a), _b(b), _lo(lo), _hi(hi), _step(a * du + b * dw) {
        const double inverse = _step == 0 ? 0.0 : 1.0 / static_cast<double>(_step);
        // Rising or falling, the run begins where the smaller of these is reached.
        _first = std::min(static_cast<double>(lo) * inverse, static_cast<double>(hi) * inverse);
        _last = std::max(static_cast<double>(lo) * inverse, static_cast<double>(hi) * inverse);
        _perU = a * inverse, _perW = b * inverse;
    }
    // A run at least as wide as RunInside's, within [0, n) (empty: i0 == i1).
    void Around(int64_t su, int64_t sw, int n, int& i0, int& i1) const {
        double begin = 0, end = 0;
        _Estimate(su, sw, n, begin, end);
        i0 = At(begin - 1.0, n), i1 = std::max(At(end + 2.0, n), i0);
    }
    // A run inside RunInside's (empty: i0 == i1).
    void Within(int64_t su, int64_t sw, int n, int& i0, int& i1) const {
        double begin = 0, end = 0;
        _Estimate(su, sw, n, begin, end);
        i0 = At(begin + 2.0, n), i1 = std::max(At(end, n), i0);
    }

    // Its terms: the run begins about first − t and ends about last − t, t = su·perU + sw·perW
    // (as the estimate works them out); false for a row of one coordinate, which has none.
    bool Terms(double& perU, double& perW, double& first, double& last) const {
        perU = _perU, perW = _perW, first = _first, last = _last;
        return _step != 0;
    }

  private:
    // RunInside's run begins at ⌈begin⌉ and ends at ⌊end⌋ + 1, up to the estimate's error.
    void _Estimate(int64_t su, int64_t sw, int n, double& begin, double& end) const {
        if (_step == 0) {  // one coordinate for the whole row: every pixel or none
            const int64_t c = _a * su + _b * sw;
            const bool all = _lo <= c && c <= _hi;
            const double before = -4.0, after = static_cast<double>(n) + 4.0;
            begin = all ? before : after, end = all ? after : before;
            return;
        }
        const double t = static_cast<double>(su) * _perU + static_cast<double>(sw) * _perW;
        begin = _first - t, end = _last - t;
    }
    // v held in [0, n], rounded toward zero. With no branch: whether an estimate falls before
    // the row, inside it or after it changes from row to row.
    static int At(double v, int n) {
#if defined(__SSE2__)
        const __m128d held =
            _mm_min_sd(_mm_max_sd(_mm_set_sd(v), _mm_setzero_pd()), _mm_set_sd(static_cast<double>(n)));
        return _mm_cvttsd_si32(held);
#else
        return static_cast<int>(std::min(std::max(v, 0.0), static_cast<double>(n)));
#endif
    }

    int _a = 0, _b = 0;
    int64_t _lo = 0, _hi = 0, _step = 0;
    double _first = 0, _last = 0, _perU = 0, _perW = 0;
};

// A turned row's runs from four bounds around the ink and two within the clamp at once: around,
// the pixels inside every Around (empty: i0 >= i1); within, those inside every Within (empty:
// c0 >= c1), the same as taking each bound's run on its own and then the runs' overlap.
class RowRuns {
  public:
    RowRuns(const RunBound (&around)[4], const RunBound (&within)[2]) : _around(around), _within(within) {
#if defined(__SSE2__)
        double u[6], w[6], first[6], last[6];
        _lanes = true;
        for (int k = 0; k < 6; ++k)
            _lanes = (k < 4 ? around[k] : within[k - 4]).Terms(u[k], w[k], first[k], last[k]) && _lanes;
        for (size_t k = 0; k < 3; ++k) {
            const size_t a = 2 * k, b = 2 * k + 1;
            _perU[k] = _mm_setr_pd(u[a], u[b]), _perW[k] = _mm_setr_pd(w[a], w[b]);
            _first[k] = _mm_setr_pd(first[a], first[b]), _last[k] = _mm_setr_pd(last[a], last[b]);
        }
#endif
    }
    void Around(int64_t su, int64_t sw, int n, int& i0, int& i1) const {
#if defined(__SSE2__)
        if (_lanes) {
            __m128d begin0, end0, begin1, end1;
            _Estimate(0, su, sw, begin0, end0);
            _Estimate(1, su, sw, begin1, end1);
            i0 = _At(_mm_add_sd(_Most(_mm_max_pd(begin0, begin1)), _mm_set_sd(-1.0)), n);
            i1 = _At(_mm_add_sd(_Least(_mm_min_pd(end0, end1)), _mm_set_sd(2.0)), n);
            return;
        }
#endif
        _Overlap(_around, &RunBound::Around, su, sw, n, i0, i1);
    }
    void Within(int64_t su, int64_t sw, int n, int& c0, int& c1) const {
#if defined(__SSE2__)
        if (_lanes) {
            __m128d begin, end;
            _Estimate(2, su, sw, begin, end);
            c0 = _At(_mm_add_sd(_Most(begin), _mm_set_sd(2.0)), n);
            c1 = _At(_Least(end), n);
            return;
        }
#endif
        _Overlap(_within, &RunBound::Within, su, sw, n, c0, c1);
    }

  private:
    // Each bound's run taken on its own (run: Around or Within), then their overlap.
    template <size_t N>
    static void _Overlap(const RunBound (&bounds)[N],
                         void (RunBound::*run)(int64_t, int64_t, int, int&, int&) const, int64_t su,
                         int64_t sw, int n, int& i0, int& i1) {
        i0 = 0, i1 = n;
        for (const RunBound& bound : bounds) {
            int j0 = 0, j1 = 0;
            (bound.*run)(su, sw, n, j0, j1);
            i0 = std::max(i0, j0), i1 = std::min(i1, j1);
        }
    }
    const RunBound (&_around)[4];
    const RunBound (&_within)[2];
#if defined(__SSE2__)
    // The begin and end estimates of bounds 2k and 2k + 1 (0, 1: around; 2: within), each as
    // RunBound works it out. Being monotonic, rounding and holding them to the row commute with
    // taking the largest begin and the smallest end first.
    void _Estimate(int k, int64_t su, int64_t sw, __m128d& begin, __m128d& end) const {
        const __m128d u = _mm_set1_pd(static_cast<double>(su)), w = _mm_set1_pd(static_cast<double>(sw));
        const __m128d t = _mm_add_pd(_mm_mul_pd(u, _perU[k]), _mm_mul_pd(w, _perW[k]));
        begin = _mm_sub_pd(_first[k], t), end = _mm_sub_pd(_last[k], t);
    }
    static __m128d _Most(__m128d v) {
        return _mm_max_sd(v, _mm_unpackhi_pd(v, v));
    }
    static __m128d _Least(__m128d v) {
        return _mm_min_sd(v, _mm_unpackhi_pd(v, v));
    }
    static int _At(__m128d v, int n) {
        return _mm_cvttsd_si32(
            _mm_min_sd(_mm_max_sd(v, _mm_setzero_pd()), _mm_set_sd(static_cast<double>(n))));
    }
    bool _lanes = false;
    __m128d _perU[3], _perW[3], _first[3], _last[3];
#endif
};

// The bounds of sampling inside a drawing's clamp, each sampled column and row and its neighbour:
// along u and along w.
inline void UnclampedBounds(const Sampler& s, int64_t du, int64_t dw, RunBound& alongU, RunBound& alongW) {
    alongU = RunBound(1, 0, int64_t{s.cx0} << 16, (int64_t{s.cx1} << 16) - 1, du, dw);
    alongW = RunBound(0, 1, int64_t{s.cy0} << 16, (int64_t{s.cy1} << 16) - 1, du, dw);
}

// One turned row (dw != 0) of n pixels from (u, w), its pixels [i0, i1) unclamped (inside both
// UnclampedBounds): those through the fused loop, the rest as the general loop does them. Not for
// the reference loops.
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

// The first pixels of a run of n: a[i] and b[i] mixed by w (0..255, as Lerp2), shaded and laid over
// dst[i], or (BlendTexelsRun) the texels src[i] shaded and laid over them, or (OverConstantRun) the
// one premultiplied colour c laid over them, with the general loop's arithmetic in 16-bit lanes. Return how
// many they did (a multiple of eight; 0 without 256-bit vector code, or with the fused loop's width held
// under it); the caller does the rest.
template <Shade S>
int BlendBetweenRun(const uint32_t* a, const uint32_t* b, uint32_t w, int n, const Tint& t, uint32_t* dst);
template <Shade S>
int BlendTexelsRun(uint32_t* dst, const uint32_t* src, int n, const Tint& t);
int OverConstantRun(uint32_t* dst, int n, uint32_t c);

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
    // The boxes sure to be covered later with opaque pixels, sorted by their left edge (see
    // Visible), and room for the ones that cover a row; null: none.
    const std::vector<PixelBox>* hidden = nullptr;
    std::vector<PixelBox>* hiddenRoom = nullptr;
};

// Draws it row by row, with the pixels the painter's general row loop gives (its rows, each cut to
// a little more than the run around the ink, and to the pieces outside the hidden boxes).
void FillTurned(const TurnedFill& f);

}  // namespace paint
}  // namespace engine
