#include "engine/render/PaintAffine.h"

#include <cstddef>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/render/Painter.h"
#include "engine/render/Raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define ENGINE_PAINT_AVX2 1
#define ENGINE_AVX2 __attribute__((target("avx2")))
#else
#define ENGINE_PAINT_AVX2 0
#endif

namespace engine::paint {
namespace {

FusedWidth g_width = FusedWidth::Widest;

#if defined(__SSE2__)

// 32-bit coordinate steps that wrap as vector lanes do: the lanes past a run's end may leave the
// raster (their pixels are never drawn), which a plain int product must not.
inline int32_t Times(int32_t v, int k) {
    return static_cast<int32_t>(static_cast<uint32_t>(v) * static_cast<uint32_t>(k));
}
inline int32_t Plus(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Two pixels a register, each channel in a 16-bit lane (blue, green, red, alpha). Every step is
// the general loop's per channel, in forms that give the same integers:
// - a mix ((256 − w)·p + w·q) >> 8 is p + ((q − p)·128 · 2w) >> 16, the high half of a signed
//   16-bit product, as both are p + ⌊(q − p)·w / 256⌋;
// - source over's exact divide by 255, (x + (x >> 8)) >> 8 for x < 65536, is (x · 257) >> 16.

[[gnu::always_inline]] inline __m128i AlphaOf(__m128i p) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
}

// w2: twice the weight.
[[gnu::always_inline]] inline __m128i Lerp16(__m128i p, __m128i q, __m128i w2) {
    return _mm_add_epi16(p, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(q, p), 7), w2));
}

// Four 32-bit values in 0..65535 as two registers of 16-bit lanes, each in its pixel's four.
[[gnu::always_inline]] inline void Spread(__m128i w, __m128i& w01, __m128i& w23) {
    w = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    w01 = _mm_unpacklo_epi32(w, w);
    w23 = _mm_unpackhi_epi32(w, w);
}

struct Tint16 {
    __m128i colour;  // Tinted: (b, g, r, a) factors; Silhouette: (b, g, r, 256)
    __m128i alpha;   // the alpha factor in every lane
};

Tint16 TintLanes(Shade s, const Tint& t) {
    Tint16 lanes{};
    const auto b = static_cast<int16_t>(t.b), g = static_cast<int16_t>(t.g), r = static_cast<int16_t>(t.r);
    const auto a = s == Shade::Silhouette ? int16_t{256} : static_cast<int16_t>(t.a);
    lanes.colour = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    lanes.alpha = _mm_set1_epi16(static_cast<int16_t>(t.a));
    return lanes;
}

template <Shade S>
[[gnu::always_inline]] inline __m128i Shade16(__m128i p, const Tint16& t) {
    if constexpr (S == Shade::Plain) {
        return p;
    } else if constexpr (S == Shade::Tinted) {
        __m128i x = _mm_srli_epi16(_mm_mullo_epi16(p, t.colour), 8);
        return _mm_min_epi16(x, AlphaOf(x));
    } else {
        __m128i a = _mm_srli_epi16(_mm_mullo_epi16(AlphaOf(p), t.alpha), 8);
        return _mm_srli_epi16(_mm_mullo_epi16(a, t.colour), 8);
    }
}

// What source over leaves of d under src16: each channel d·(255 − a) / 255 as Over rounds it.
[[gnu::always_inline]] inline __m128i Under16(__m128i d, __m128i src16) {
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), AlphaOf(src16))),
                              _mm_set1_epi16(128));
    return _mm_mulhi_epu16(x, _mm_set1_epi16(257));
}

template <Shade S>
[[gnu::always_inline]] inline int AffineRunSse2(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu,
                                                int32_t fw, int32_t du, int32_t dw, int n, const Tint& t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i twice = _mm_set1_epi32(0x1FE);
    const Tint16 tint = TintLanes(S, t);
    __m128i u = _mm_setr_epi32(fu, Plus(fu, du), Plus(fu, Times(du, 2)), Plus(fu, Times(du, 3)));
    __m128i w = _mm_setr_epi32(fw, Plus(fw, dw), Plus(fw, Times(dw, 2)), Plus(fw, Times(dw, 3)));
    const __m128i du4 = _mm_set1_epi32(Times(du, 4)), dw4 = _mm_set1_epi32(Times(dw, 4));
    int i = 0;
    for (; i + 4 <= n; i += 4, u = _mm_add_epi32(u, du4), w = _mm_add_epi32(w, dw4)) {
        const uint32_t* p[4];
        for (int k = 0; k < 4; ++k) {
            const int32_t cu = fu + du * (i + k), cw = fw + dw * (i + k);
            p[k] = pixels + static_cast<std::ptrdiff_t>(cw >> 16) * stride + (cu >> 16);
        }
        auto pair = [](const uint32_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); };
        // Pixels 0 and 1: (a0 a1 b0 b1), (c0 c1 d0 d1); the same for 2 and 3.
        const __m128i top01 = _mm_unpacklo_epi32(pair(p[0]), pair(p[1]));
        const __m128i bot01 = _mm_unpacklo_epi32(pair(p[0] + stride), pair(p[1] + stride));
        const __m128i top23 = _mm_unpacklo_epi32(pair(p[2]), pair(p[3]));
        const __m128i bot23 = _mm_unpacklo_epi32(pair(p[2] + stride), pair(p[3] + stride));
        const __m128i any = _mm_or_si128(_mm_or_si128(top01, bot01), _mm_or_si128(top23, bot23));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;  // clear: the screen stays
        __m128i wx01, wx23, wy01, wy23;
        Spread(_mm_and_si128(_mm_srli_epi32(u, 7), twice), wx01, wx23);
        Spread(_mm_and_si128(_mm_srli_epi32(w, 7), twice), wy01, wy23);
        const __m128i m01 = Shade16<S>(
            Lerp16(Lerp16(_mm_unpacklo_epi8(top01, zero), _mm_unpackhi_epi8(top01, zero), wx01),
                   Lerp16(_mm_unpacklo_epi8(bot01, zero), _mm_unpackhi_epi8(bot01, zero), wx01), wy01),
            tint);
        const __m128i m23 = Shade16<S>(
            Lerp16(Lerp16(_mm_unpacklo_epi8(top23, zero), _mm_unpackhi_epi8(top23, zero), wx23),
                   Lerp16(_mm_unpacklo_epi8(bot23, zero), _mm_unpackhi_epi8(bot23, zero), wx23), wy23),
            tint);
        const __m128i src = _mm_packus_epi16(m01, m23);
        auto* to = reinterpret_cast<__m128i*>(dst + i);
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(src, _mm_set1_epi8(-1))) & 0x8888) == 0x8888) {
            _mm_storeu_si128(to, src);  // opaque: source over gives the source
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        const __m128i under = _mm_packus_epi16(Under16(_mm_unpacklo_epi8(d, zero), m01),
                                               Under16(_mm_unpackhi_epi8(d, zero), m23));
        _mm_storeu_si128(to, _mm_add_epi32(src, under));
    }
    return i;
}

template <Shade S>
int NarrowRun(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw, int32_t du,
              int32_t dw, int n, const Tint& t) {
    return AffineRunSse2<S>(dst, pixels, stride, fu, fw, du, dw, n, t);
}

#else

template <Shade S>
int NarrowRun(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int, const Tint&) {
    return 0;
}

#endif

#if ENGINE_PAINT_AVX2
// The same four pixels a register (pixels 0 and 1 in the low half, 2 and 3 in the high), eight a
// step.

[[gnu::always_inline]] ENGINE_AVX2 inline __m256i AlphaOf(__m256i p) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
}

[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Lerp16(__m256i p, __m256i q, __m256i w2) {
    return _mm256_add_epi16(p, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(q, p), 7), w2));
}

// Four 32-bit values in 0..65535 in 16-bit lanes, each in its pixel's four.
[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Spread(__m128i w) {
    const __m256i pick = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                          8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(w), pick);
}

// The texel pairs at four offsets from row, as (a0 b0 a1 b1 | a2 b2 a3 b3).
[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Pairs(const uint32_t* row, const int32_t* at) {
    auto two = [row](int32_t first, int32_t second) {
        const __m128d lo = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first)));
        return _mm_castpd_si128(_mm_loadh_pd(lo, reinterpret_cast<const double*>(row + second)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(at[0], at[1])), two(at[2], at[3]), 1);
}

// Four pixels mixed from their texel pairs (a b) of the upper row and (c d) of the lower.
[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Mix(__m256i top, __m256i bottom, __m256i wx, __m256i wy) {
    const __m256i zero = _mm256_setzero_si256();
    top = _mm256_shuffle_epi32(top, _MM_SHUFFLE(3, 1, 2, 0));  // (a0 a1 b0 b1 | a2 a3 b2 b3)
    bottom = _mm256_shuffle_epi32(bottom, _MM_SHUFFLE(3, 1, 2, 0));
    return Lerp16(Lerp16(_mm256_unpacklo_epi8(top, zero), _mm256_unpackhi_epi8(top, zero), wx),
                  Lerp16(_mm256_unpacklo_epi8(bottom, zero), _mm256_unpackhi_epi8(bottom, zero), wx), wy);
}

template <Shade S>
[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Shade16(__m256i p, const Tint16& t) {
    if constexpr (S == Shade::Plain) {
        return p;
    } else if constexpr (S == Shade::Tinted) {
        __m256i x = _mm256_srli_epi16(_mm256_mullo_epi16(p, _mm256_broadcastsi128_si256(t.colour)), 8);
        return _mm256_min_epi16(x, AlphaOf(x));
    } else {
        __m256i a =
            _mm256_srli_epi16(_mm256_mullo_epi16(AlphaOf(p), _mm256_broadcastsi128_si256(t.alpha)), 8);
        return _mm256_srli_epi16(_mm256_mullo_epi16(a, _mm256_broadcastsi128_si256(t.colour)), 8);
    }
}

[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Under16(__m256i d, __m256i src16) {
    __m256i x =
        _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), AlphaOf(src16))),
                         _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(x, _mm256_set1_epi16(257));
}

// Eight pixels of bytes from two registers of four (pixels 0 1 | 2 3 and 4 5 | 6 7), in order.
[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Pack8(__m256i a, __m256i b) {
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), _MM_SHUFFLE(3, 1, 2, 0));
}

template <Shade S>
ENGINE_AVX2 int WideRun(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw, int32_t du,
                        int32_t dw, int n, const Tint& t) {
    const Tint16 tint = TintLanes(S, t);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i w = _mm256_add_epi32(_mm256_set1_epi32(fw), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dw)));
    const __m256i du8 = _mm256_set1_epi32(Times(du, 8)), dw8 = _mm256_set1_epi32(Times(dw, 8));
    const __m256i rowStep = _mm256_set1_epi32(stride), twice = _mm256_set1_epi32(0x1FE);
    const uint32_t* upper = pixels;
    const uint32_t* lower = pixels + stride;
    int i = 0;
    for (; i + 8 <= n; i += 8, u = _mm256_add_epi32(u, du8), w = _mm256_add_epi32(w, dw8)) {
        alignas(32) int32_t index[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                           _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(w, 16), rowStep),
                                            _mm256_srli_epi32(u, 16)));
        const __m256i top0 = Pairs(upper, index), top1 = Pairs(upper, index + 4);
        const __m256i bot0 = Pairs(lower, index), bot1 = Pairs(lower, index + 4);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(top0, top1), _mm256_or_si256(bot0, bot1));
        if (_mm256_testz_si256(any, any)) continue;  // clear: the screen stays as it is
        const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(u, 7), twice);
        const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(w, 7), twice);
        const __m256i m0 = Shade16<S>(
            Mix(top0, bot0, Spread(_mm256_castsi256_si128(wx)), Spread(_mm256_castsi256_si128(wy))), tint);
        const __m256i m1 = Shade16<S>(
            Mix(top1, bot1, Spread(_mm256_extracti128_si256(wx, 1)), Spread(_mm256_extracti128_si256(wy, 1))),
            tint);
        const __m256i src = Pack8(m0, m1);
        auto* to = reinterpret_cast<__m256i*>(dst + i);
        const auto opaque =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(src, _mm256_set1_epi8(-1))));
        if ((opaque & 0x88888888u) == 0x88888888u) {
            _mm256_storeu_si256(to, src);  // opaque: source over gives the source
            continue;
        }
        const __m256i d = _mm256_loadu_si256(to);
        const __m256i under = Pack8(Under16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(d)), m0),
                                    Under16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(d, 1)), m1));
        _mm256_storeu_si256(to, _mm256_add_epi32(src, under));
    }
    // Four more where they fit.
    return i + AffineRunSse2<S>(dst + i, pixels, stride, fu + du * i, fw + dw * i, du, dw, n - i, t);
}

// Eight pixels of bytes as 16-bit lanes in two registers of four: lo pixels 0 1 | 4 5, hi 2 3 | 6 7
// (as unpacking works within each half); _mm256_packus_epi16 of the two puts them back in order.
[[gnu::always_inline]] ENGINE_AVX2 inline void Widen8(__m256i p, __m256i& lo, __m256i& hi) {
    const __m256i zero = _mm256_setzero_si256();
    lo = _mm256_unpacklo_epi8(p, zero), hi = _mm256_unpackhi_epi8(p, zero);
}

// Source over of src16 (Widen8's halves, packed as src) on eight pixels d: src + what is left of d.
[[gnu::always_inline]] ENGINE_AVX2 inline __m256i Over8(__m256i d, __m256i src, __m256i src0, __m256i src1) {
    __m256i d0, d1;
    Widen8(d, d0, d1);
    // Packing back in the order unpacking took, the pixels stay where they were.
    const __m256i under = _mm256_packus_epi16(Under16(d0, src0), Under16(d1, src1));
    return _mm256_add_epi32(src, under);
}

template <Shade S>
ENGINE_AVX2 int BlendBetweenAvx2(const uint32_t* a, const uint32_t* b, uint32_t w, int n, const Tint& t,
                                 uint32_t* dst) {
    const Tint16 tint = TintLanes(S, t);
    const __m256i w2 = _mm256_set1_epi16(static_cast<int16_t>(2 * w));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i a0, a1, b0, b1;
        Widen8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)), a0, a1);
        Widen8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)), b0, b1);
        const __m256i m0 = Shade16<S>(Lerp16(a0, b0, w2), tint), m1 = Shade16<S>(Lerp16(a1, b1, w2), tint);
        const __m256i src = _mm256_packus_epi16(m0, m1);
        auto* to = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(to, Over8(_mm256_loadu_si256(to), src, m0, m1));
    }
    return i;
}

template <Shade S>
ENGINE_AVX2 int BlendTexelsAvx2(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    const Tint16 tint = TintLanes(S, t);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(texels, texels)) continue;  // clear: the screen stays as it is
        __m256i t0, t1;
        Widen8(texels, t0, t1);
        const __m256i m0 = Shade16<S>(t0, tint), m1 = Shade16<S>(t1, tint);
        auto* to = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(to, Over8(_mm256_loadu_si256(to), _mm256_packus_epi16(m0, m1), m0, m1));
    }
    return i;
}

ENGINE_AVX2 int OverConstantAvx2(uint32_t* dst, int n, uint32_t c) {
    const __m256i src = _mm256_set1_epi32(static_cast<int32_t>(c));
    __m256i src16, unused;
    Widen8(src, src16, unused);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* to = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(to, Over8(_mm256_loadu_si256(to), src, src16, src16));
    }
    return i;
}

// Eight pixels a register (pixels 0 and 1 in each 128-bit quarter, then 2 and 3, ...), sixteen a
// step, the row's last few under a mask.

#define ENGINE_AVX512 __attribute__((target("avx512f,avx512bw")))

// GCC 12's AVX-512 headers start some intrinsics from a self-initialised "undefined" register, which
// it then reports as maybe uninitialised where they are inlined (GCC bug 105593).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

[[gnu::always_inline]] ENGINE_AVX512 inline __m512i AlphaOf(__m512i p) {
    return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(p, 0xFF), 0xFF);
}

[[gnu::always_inline]] ENGINE_AVX512 inline __m512i Lerp16(__m512i p, __m512i q, __m512i w2) {
    return _mm512_add_epi16(p, _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_sub_epi16(q, p), 7), w2));
}

// Eight 32-bit values in 0..65535 in 16-bit lanes, each in its pixel's four.
[[gnu::always_inline]] ENGINE_AVX512 inline __m512i Spread(__m256i w) {
    const __m512i pick = _mm512_set_epi16(14, 14, 14, 14, 12, 12, 12, 12, 10, 10, 10, 10, 8, 8, 8, 8,  //
                                          6, 6, 6, 6, 4, 4, 4, 4, 2, 2, 2, 2, 0, 0, 0, 0);
    return _mm512_permutexvar_epi16(pick, _mm512_castsi256_si512(w));
}

[[gnu::always_inline]] ENGINE_AVX512 inline __m512i Mix(__m512i top, __m512i bottom, __m512i wx, __m512i wy) {
    const __m512i zero = _mm512_setzero_si512();
    top = _mm512_shuffle_epi32(top, _MM_PERM_DBCA);  // (a0 a1 b0 b1 | a2 a3 b2 b3 | ...)
    bottom = _mm512_shuffle_epi32(bottom, _MM_PERM_DBCA);
    return Lerp16(Lerp16(_mm512_unpacklo_epi8(top, zero), _mm512_unpackhi_epi8(top, zero), wx),
                  Lerp16(_mm512_unpacklo_epi8(bottom, zero), _mm512_unpackhi_epi8(bottom, zero), wx), wy);
}

template <Shade S>
[[gnu::always_inline]] ENGINE_AVX512 inline __m512i Shade16(__m512i p, const Tint16& t) {
    if constexpr (S == Shade::Plain) {
        return p;
    } else if constexpr (S == Shade::Tinted) {
        __m512i x = _mm512_srli_epi16(_mm512_mullo_epi16(p, _mm512_broadcast_i32x4(t.colour)), 8);
        return _mm512_min_epi16(x, AlphaOf(x));
    } else {
        __m512i a = _mm512_srli_epi16(_mm512_mullo_epi16(AlphaOf(p), _mm512_broadcast_i32x4(t.alpha)), 8);
        return _mm512_srli_epi16(_mm512_mullo_epi16(a, _mm512_broadcast_i32x4(t.colour)), 8);
    }
}

[[gnu::always_inline]] ENGINE_AVX512 inline __m512i Under16(__m512i d, __m512i src16) {
    __m512i x =
        _mm512_add_epi16(_mm512_mullo_epi16(d, _mm512_sub_epi16(_mm512_set1_epi16(255), AlphaOf(src16))),
                         _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(x, _mm512_set1_epi16(257));
}

// Sixteen pixels of bytes from two registers of eight, in order.
[[gnu::always_inline]] ENGINE_AVX512 inline __m512i Pack16(__m512i a, __m512i b) {
    return _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), _mm512_packus_epi16(a, b));
}

template <Shade S>
ENGINE_AVX512 int WidestRun(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw,
                            int32_t du, int32_t dw, int n, const Tint& t) {
    const Tint16 tint = TintLanes(S, t);
    const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i u = _mm512_add_epi32(_mm512_set1_epi32(fu), _mm512_mullo_epi32(steps, _mm512_set1_epi32(du)));
    __m512i w = _mm512_add_epi32(_mm512_set1_epi32(fw), _mm512_mullo_epi32(steps, _mm512_set1_epi32(dw)));
    const __m512i du16 = _mm512_set1_epi32(Times(du, 16)), dw16 = _mm512_set1_epi32(Times(dw, 16));
    const __m512i rowStep = _mm512_set1_epi32(stride), twice = _mm512_set1_epi32(0x1FE);
    const uint32_t* upper = pixels;
    const uint32_t* lower = pixels + stride;
    for (int i = 0; i < n; i += 16, u = _mm512_add_epi32(u, du16), w = _mm512_add_epi32(w, dw16)) {
        // Past the run's end the lanes take its first pixel's texels (inside) and are not stored.
        const __mmask16 keep = n - i >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i at =
            _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(w, 16), rowStep), _mm512_srli_epi32(u, 16));
        const int32_t first = _mm_cvtsi128_si32(_mm512_castsi512_si128(at));
        const __m512i index = _mm512_mask_mov_epi32(_mm512_set1_epi32(first), keep, at);
        const __m256i index0 = _mm512_castsi512_si256(index), index1 = _mm512_extracti64x4_epi64(index, 1);
        const __m512i top0 = _mm512_i32gather_epi64(index0, upper, 4),
                      top1 = _mm512_i32gather_epi64(index1, upper, 4);
        const __m512i bot0 = _mm512_i32gather_epi64(index0, lower, 4),
                      bot1 = _mm512_i32gather_epi64(index1, lower, 4);
        const __m512i any = _mm512_or_si512(_mm512_or_si512(top0, top1), _mm512_or_si512(bot0, bot1));
        if (_mm512_test_epi64_mask(any, any) == 0) continue;  // clear: the screen stays as it is
        const __m512i wx = _mm512_and_si512(_mm512_srli_epi32(u, 7), twice);
        const __m512i wy = _mm512_and_si512(_mm512_srli_epi32(w, 7), twice);
        const __m512i m0 = Shade16<S>(
            Mix(top0, bot0, Spread(_mm512_castsi512_si256(wx)), Spread(_mm512_castsi512_si256(wy))), tint);
        const __m512i m1 = Shade16<S>(Mix(top1, bot1, Spread(_mm512_extracti64x4_epi64(wx, 1)),
                                          Spread(_mm512_extracti64x4_epi64(wy, 1))),
                                      tint);
        const __m512i src = Pack16(m0, m1);
        // Keep: one bit a pixel, as the alpha byte's.
        const __mmask64 opaque = _mm512_cmpeq_epi8_mask(src, _mm512_set1_epi8(-1)) & 0x8888888888888888ull;
        if (opaque == 0x8888888888888888ull) {
            _mm512_mask_storeu_epi32(dst + i, keep, src);  // opaque: source over gives the source
            continue;
        }
        const __m512i d = _mm512_maskz_loadu_epi32(keep, dst + i);
        const __m512i under = Pack16(Under16(_mm512_cvtepu8_epi16(_mm512_castsi512_si256(d)), m0),
                                     Under16(_mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(d, 1)), m1));
        _mm512_mask_storeu_epi32(dst + i, keep, _mm512_add_epi32(src, under));
    }
    return n;
}

#pragma GCC diagnostic pop

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

bool HasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0;
    return has;
}
#endif

}  // namespace

void SetFusedWidth(FusedWidth width) {
    g_width = width;
}

template <Shade S>
int AffineRun(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw, int32_t du,
              int32_t dw, int n, const Tint& t) {
    switch (g_width) {
        case FusedWidth::Widest:
#if ENGINE_PAINT_AVX2
            if (HasAvx512()) return WidestRun<S>(dst, pixels, stride, fu, fw, du, dw, n, t);
#endif
            [[fallthrough]];
        case FusedWidth::Bits256:
#if ENGINE_PAINT_AVX2
            if (HasAvx2()) return WideRun<S>(dst, pixels, stride, fu, fw, du, dw, n, t);
#endif
            [[fallthrough]];
        case FusedWidth::Bits128:
            return NarrowRun<S>(dst, pixels, stride, fu, fw, du, dw, n, t);
        case FusedWidth::Off:
            break;
    }
    return 0;
}

template <Shade S>
int BlendBetweenRun(const uint32_t* a, const uint32_t* b, uint32_t w, int n, const Tint& t, uint32_t* dst) {
#if ENGINE_PAINT_AVX2
    if ((g_width == FusedWidth::Widest || g_width == FusedWidth::Bits256) && HasAvx2())
        return BlendBetweenAvx2<S>(a, b, w, n, t, dst);
#endif
    return 0;
}

template <Shade S>
int BlendTexelsRun(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
#if ENGINE_PAINT_AVX2
    if ((g_width == FusedWidth::Widest || g_width == FusedWidth::Bits256) && HasAvx2())
        return BlendTexelsAvx2<S>(dst, src, n, t);
#endif
    return 0;
}

int OverConstantRun(uint32_t* dst, int n, uint32_t c) {
#if ENGINE_PAINT_AVX2
    if ((g_width == FusedWidth::Widest || g_width == FusedWidth::Bits256) && HasAvx2())
        return OverConstantAvx2(dst, n, c);
#endif
    return 0;
}

namespace {

// The polygon's edges, worked out once: a row crosses an edge where its centre's height lies in
// [ylo, yhi), at the x the painter's row span computes, by the same float operations.
struct Edge {
    float x, y, dx, dy, ylo, yhi;
};
constexpr int kMostEdges = kTurnedMostVertices;

// Texel coordinates in 16.16 fixed point, held where they cannot overflow (as the painter's).
inline int64_t ToFixed(float v) {
    return static_cast<int64_t>(std::min(std::max(v, -1e7f), 1e7f) * 65536.0f);  // as std::clamp, no branch
}

// ⌈v⌉ as std::ceil gives it, v held within ±1e9 first (the clip limits the columns anyway).
inline int CeilToInt(float v) {
    v = std::min(std::max(v, -1e9f), 1e9f);
    const int i = static_cast<int>(v);  // toward zero
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

}  // namespace

namespace {

// A range of 16.16 sampling coordinates (u − ½ texel, before the clamp), closed.
struct Range {
    int64_t lo = INT64_MAX, hi = INT64_MIN;
    void Take(int64_t a, int64_t b) { lo = std::min(lo, a), hi = std::max(hi, b); }
};

// Where a pixel's sampling point must lie for any of its four texels to have ink, bounded along
// u, w, u + w and u − w: an octagon around the ink, so a turned picture's clear corners are passed
// over as well as its clear margins. Pixels outside would mix four clear texels to 0, which leaves
// the screen as it is. False when the sampled texels have no ink at all.
struct InkOctagon {
    Range u, w, sum, diff;

    bool Find(const Sampler& s) {
        // Texel (x, y) is one of a pixel's four when its clamped point lies in [x − 1, x + 1) ×
        // [y − 1, y + 1); at a clamp edge the clamp brings any point beyond it in: no bound there.
        constexpr int64_t kFar = int64_t{1} << 50;
        bool any = false;
        for (int y = s.cy0; y <= s.cy1; ++y) {
            int begin = 0, end = 0;
            s.raster->RowInk(y, begin, end);
            begin = std::max(begin, s.cx0), end = std::min(end, s.cx1 + 1);
            if (begin >= end) continue;
            any = true;
            const int64_t u0 = begin - 1 > s.cx0 ? int64_t{begin - 1} << 16 : -kFar;
            const int64_t u1 = end - 1 < s.cx1 ? (int64_t{end} << 16) - 1 : kFar;
            const int64_t w0 = y - 1 > s.cy0 ? int64_t{y - 1} << 16 : -kFar;
            const int64_t w1 = y < s.cy1 ? (int64_t{y + 1} << 16) - 1 : kFar;
            u.Take(u0, u1), w.Take(w0, w1), sum.Take(u0 + w0, u1 + w1), diff.Take(u0 - w1, u1 - w0);
        }
        return any;
    }
};

}  // namespace

void FillTurned(const TurnedFill& f) {
    Edge edges[kMostEdges];
    const int count = std::min(f.count, kMostEdges);
    for (int i = 0; i < count; ++i) {
        const Vec2 p = f.vertices[i].position, q = f.vertices[(i + 1) % f.count].position;
        edges[i] = {p.x, p.y, q.x - p.x, q.y - p.y, std::min(p.y, q.y), std::max(p.y, q.y)};
    }
    InkOctagon ink;
    if (f.inked && !ink.Find(*f.sampler)) return;
    const int64_t du = ToFixed(f.dudx), dw = ToFixed(f.dvdx);
    const bool turned = f.turnedRow != nullptr && dw != 0;
    // Around the ink (pixels left out lay 0; the few extra at the ends lay 0 too), and inside the
    // clamp (the fused loop's run; the few left out at its ends are drawn one by one).
    const RunBound around[4] = {{1, 0, ink.u.lo, ink.u.hi, du, dw},
                                {0, 1, ink.w.lo, ink.w.hi, du, dw},
                                {1, 1, ink.sum.lo, ink.sum.hi, du, dw},
                                {1, -1, ink.diff.lo, ink.diff.hi, du, dw}};
    const Sampler& s = *f.sampler;
    RunBound within[2];
    UnclampedBounds(s, du, dw, within[0], within[1]);
    const RowRuns runs(around, within);
    static const std::vector<PixelBox> kNone;
    const std::vector<PixelBox>& hidden = f.hidden != nullptr ? *f.hidden : kNone;
    std::vector<PixelBox> room;
    RowsHidden rows(hidden, f.hiddenRoom != nullptr ? *f.hiddenRoom : room);
    for (int py = f.y0; py < f.y1; ++py) {
        const float yc = static_cast<float>(py) + 0.5f;
        float lo = 0.0f, hi = 0.0f;
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            const Edge& e = edges[i];
            if (!(e.ylo <= yc && yc < e.yhi)) continue;
            const float x = e.x + (yc - e.y) * e.dx / e.dy;
            if (hits++ == 0)
                lo = hi = x;
            else
                lo = std::min(lo, x), hi = std::max(hi, x);
        }
        if (hits < 2) continue;
        int x0 = std::max(CeilToInt(lo - 0.5f), f.clipX0);
        int x1 = std::min(CeilToInt(hi - 0.5f), f.clipX1);
        if (x1 <= x0) continue;
        const float xc = static_cast<float>(x0) + 0.5f;
        const float u = f.u0 + f.dudx * (xc - f.px) + f.dudy * (yc - f.py);
        const float w = f.v0 + f.dvdx * (xc - f.px) + f.dvdy * (yc - f.py);
        int64_t fu = ToFixed(u), fw = ToFixed(w);
        const int n = x1 - x0;
        const int64_t su = fu - 32768, sw = fw - 32768;
        int i0 = 0, i1 = n;
        if (f.inked) {
            runs.Around(su, sw, n, i0, i1);
            if (i0 >= i1) continue;
        }
        uint32_t* row = f.frame + static_cast<std::size_t>(f.height - 1 - py) * f.pitch;
        int c0 = 0, c1 = n;  // the unclamped run (turned rows only)
        if (turned) runs.Within(su, sw, n, c0, c1);
        // Pixels [a, b) of the row: each starts where the whole row's stepping puts it, so its
        // pixels are the ones the whole row would have.
        auto piece = [&](int a, int b) {
            if (turned) {
                // The unclamped run within the piece, counted from its start.
                const int p0 = std::clamp(c0, a, b) - a, p1 = std::clamp(c1, a, b) - a;
                f.turnedRow(row + x0 + a, b - a, fu + du * a, fw + dw * a, du, dw, p0, std::max(p1, p0), s,
                            *f.tint);
            } else {
                f.span(row + x0 + a, b - a, fu + du * a, fw + dw * a, du, dw, s, *f.tint);
            }
        };
        if (hidden.empty()) {
            piece(i0, i1);
            continue;
        }
        Visible(py, x0 + i0, x0 + i1, rows.At(py), [&](int a, int b) { piece(a - x0, b - x0); });
    }
}

template int BlendBetweenRun<Shade::Plain>(const uint32_t*, const uint32_t*, uint32_t, int, const Tint&,
                                           uint32_t*);
template int BlendBetweenRun<Shade::Tinted>(const uint32_t*, const uint32_t*, uint32_t, int, const Tint&,
                                            uint32_t*);
template int BlendBetweenRun<Shade::Silhouette>(const uint32_t*, const uint32_t*, uint32_t, int, const Tint&,
                                                uint32_t*);
template int BlendTexelsRun<Shade::Plain>(uint32_t*, const uint32_t*, int, const Tint&);
template int BlendTexelsRun<Shade::Tinted>(uint32_t*, const uint32_t*, int, const Tint&);
template int BlendTexelsRun<Shade::Silhouette>(uint32_t*, const uint32_t*, int, const Tint&);
template int AffineRun<Shade::Plain>(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int,
                                     const Tint&);
template int AffineRun<Shade::Tinted>(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t,
                                      int, const Tint&);
template int AffineRun<Shade::Silhouette>(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t,
                                          int, const Tint&);

}  // namespace engine::paint
