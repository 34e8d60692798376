#include "engine/render/PaintAffine.h"

#include <cstddef>

#include "engine/core/VectorClones.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if ENGINE_WIDE_VERSIONS
#include <immintrin.h>
#endif

namespace engine::paint {

#if defined(__SSE2__)
namespace {

// Two pixels a register, each channel in a 16-bit lane (blue, green, red, alpha). Every step is
// the general loop's per channel: a mix (256 − w)·p + w·q is written p·256 + (q − p)·w, which
// wraps in 16 bits but ends in 0..65280, so the lane holds it exactly.

[[gnu::always_inline]] inline __m128i AlphaOf(__m128i p) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
}

[[gnu::always_inline]] inline __m128i Lerp16(__m128i p, __m128i q, __m128i w) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(p, 8), _mm_mullo_epi16(_mm_sub_epi16(q, p), w)), 8);
}

// Four 32-bit weights in 0..255 as two registers of 16-bit lanes, each weight in its pixel's four.
[[gnu::always_inline]] inline void Spread(__m128i w, __m128i& w01, __m128i& w23) {
    w = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    w01 = _mm_unpacklo_epi32(w, w);
    w23 = _mm_unpackhi_epi32(w, w);
}

struct Tint16 {
    __m128i colour;  // Tinted: (b, g, r, a) factors; Silhouette: (b, g, r, 256)
    __m128i alpha;   // the alpha factor in every lane
};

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

// Source over, as Over: each channel d·(255 − a), divided by 255 exactly, added to the source
// as one 32-bit sum a pixel.
[[gnu::always_inline]] inline __m128i Under16(__m128i d, __m128i src16) {
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), AlphaOf(src16))),
                              _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

template <Shade S>
[[gnu::always_inline]] inline int AffineRunSse2(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu,
                                                int32_t fw, int32_t du, int32_t dw, int n, const Tint& t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_set1_epi32(0xFF);
    Tint16 tint{};
    if constexpr (S == Shade::Tinted) {
        tint.colour = _mm_setr_epi16(static_cast<int16_t>(t.b), static_cast<int16_t>(t.g),
                                     static_cast<int16_t>(t.r), static_cast<int16_t>(t.a),
                                     static_cast<int16_t>(t.b), static_cast<int16_t>(t.g),
                                     static_cast<int16_t>(t.r), static_cast<int16_t>(t.a));
    } else if constexpr (S == Shade::Silhouette) {
        tint.colour = _mm_setr_epi16(static_cast<int16_t>(t.b), static_cast<int16_t>(t.g),
                                     static_cast<int16_t>(t.r), 256, static_cast<int16_t>(t.b),
                                     static_cast<int16_t>(t.g), static_cast<int16_t>(t.r), 256);
        tint.alpha = _mm_set1_epi16(static_cast<int16_t>(t.a));
    }
    __m128i u = _mm_setr_epi32(fu, fu + du, fu + 2 * du, fu + 3 * du);
    __m128i w = _mm_setr_epi32(fw, fw + dw, fw + 2 * dw, fw + 3 * dw);
    const __m128i du4 = _mm_set1_epi32(4 * du), dw4 = _mm_set1_epi32(4 * dw);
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
        Spread(_mm_and_si128(_mm_srli_epi32(u, 8), low), wx01, wx23);
        Spread(_mm_and_si128(_mm_srli_epi32(w, 8), low), wy01, wy23);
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

#if ENGINE_WIDE_VERSIONS
// The same four pixels a register (pixels 0 and 1 in the low half, 2 and 3 in the high), eight a
// step, the texels gathered by the processor.

[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i AlphaOf(__m256i p) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
}

[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i Lerp16(__m256i p, __m256i q, __m256i w) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(p, 8), _mm256_mullo_epi16(_mm256_sub_epi16(q, p), w)), 8);
}

// Four 32-bit weights in 0..255 in 16-bit lanes, each in its pixel's four.
[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i Spread(__m128i w) {
    const __m256i pick = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1,  //
                                          8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(w), pick);
}

// Four pixels mixed from their texel pairs (a b) of the upper row and (c d) of the lower.
[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i Mix(__m256i top, __m256i bottom, __m256i wx,
                                                               __m256i wy) {
    const __m256i zero = _mm256_setzero_si256();
    top = _mm256_shuffle_epi32(top, _MM_SHUFFLE(3, 1, 2, 0));  // (a0 a1 b0 b1 | a2 a3 b2 b3)
    bottom = _mm256_shuffle_epi32(bottom, _MM_SHUFFLE(3, 1, 2, 0));
    return Lerp16(Lerp16(_mm256_unpacklo_epi8(top, zero), _mm256_unpackhi_epi8(top, zero), wx),
                  Lerp16(_mm256_unpacklo_epi8(bottom, zero), _mm256_unpackhi_epi8(bottom, zero), wx), wy);
}

// The texel pairs at four offsets from row, as (a0 b0 a1 b1 | a2 b2 a3 b3).
[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i Pairs(const uint32_t* row, const int32_t* at) {
    auto two = [row](int32_t first, int32_t second) {
        const __m128d lo = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first)));
        return _mm_castpd_si128(_mm_loadh_pd(lo, reinterpret_cast<const double*>(row + second)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(at[0], at[1])), two(at[2], at[3]), 1);
}

struct Tint16x2 {
    __m256i colour, alpha;
};

template <Shade S>
[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i Shade16(__m256i p, const Tint16x2& t) {
    if constexpr (S == Shade::Plain) {
        return p;
    } else if constexpr (S == Shade::Tinted) {
        __m256i x = _mm256_srli_epi16(_mm256_mullo_epi16(p, t.colour), 8);
        return _mm256_min_epi16(x, AlphaOf(x));
    } else {
        __m256i a = _mm256_srli_epi16(_mm256_mullo_epi16(AlphaOf(p), t.alpha), 8);
        return _mm256_srli_epi16(_mm256_mullo_epi16(a, t.colour), 8);
    }
}

[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i Under16(__m256i d, __m256i src16) {
    __m256i x = _mm256_add_epi16(
        _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), AlphaOf(src16))), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Eight bytes-per-channel pixels from two registers of four (pixels 0 1 | 2 3 and 4 5 | 6 7), in order.
[[gnu::always_inline]] ENGINE_WIDE_VERSION inline __m256i Pack8(__m256i a, __m256i b) {
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), _MM_SHUFFLE(3, 1, 2, 0));
}

template <Shade S>
[[gnu::always_inline]] ENGINE_WIDE_VERSION inline int AffineRunAvx2(uint32_t* dst, const uint32_t* pixels,
                                                                     int stride, int32_t fu, int32_t fw,
                                                                     int32_t du, int32_t dw, int n,
                                                                     const Tint& t) {
    Tint16x2 tint{};
    if constexpr (S == Shade::Tinted) {
        tint.colour = _mm256_set1_epi64x(static_cast<int64_t>(t.b | (t.g << 16)) |
                                         (static_cast<int64_t>(t.r | (t.a << 16)) << 32));
    } else if constexpr (S == Shade::Silhouette) {
        tint.colour = _mm256_set1_epi64x(static_cast<int64_t>(t.b | (t.g << 16)) |
                                         (static_cast<int64_t>(t.r | (256u << 16)) << 32));
        tint.alpha = _mm256_set1_epi16(static_cast<int16_t>(t.a));
    }
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i w = _mm256_add_epi32(_mm256_set1_epi32(fw), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dw)));
    const __m256i du8 = _mm256_set1_epi32(8 * du), dw8 = _mm256_set1_epi32(8 * dw);
    const __m256i rowStep = _mm256_set1_epi32(stride), low = _mm256_set1_epi32(0xFF);
    const uint32_t* upper = pixels;
    const uint32_t* lower = pixels + stride;
    int i = 0;
    for (; i + 8 <= n; i += 8, u = _mm256_add_epi32(u, du8), w = _mm256_add_epi32(w, dw8)) {
        const __m256i at =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(w, 16), rowStep), _mm256_srli_epi32(u, 16));
        alignas(32) int32_t index[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), at);
        const __m256i top0 = Pairs(upper, index), top1 = Pairs(upper, index + 4);
        const __m256i bot0 = Pairs(lower, index), bot1 = Pairs(lower, index + 4);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(top0, top1), _mm256_or_si256(bot0, bot1));
        if (_mm256_testz_si256(any, any)) continue;  // clear: the screen stays as it is
        const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(u, 8), low);
        const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(w, 8), low);
        const __m256i m0 = Shade16<S>(Mix(top0, bot0, Spread(_mm256_castsi256_si128(wx)),
                                          Spread(_mm256_castsi256_si128(wy))),
                                      tint);
        const __m256i m1 = Shade16<S>(Mix(top1, bot1, Spread(_mm256_extracti128_si256(wx, 1)),
                                          Spread(_mm256_extracti128_si256(wy, 1))),
                                      tint);
        const __m256i src = Pack8(m0, m1);
        auto* to = reinterpret_cast<__m256i*>(dst + i);
        const auto alphas = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(src, _mm256_set1_epi8(-1))));
        if ((alphas & 0x88888888u) == 0x88888888u) {
            _mm256_storeu_si256(to, src);  // opaque: source over gives the source
            continue;
        }
        const __m256i d = _mm256_loadu_si256(to);
        const __m256i under = Pack8(Under16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(d)), m0),
                                    Under16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(d, 1)), m1));
        _mm256_storeu_si256(to, _mm256_add_epi32(src, under));
    }
    return i;
}
#endif

}  // namespace

// One entry a shading, built for the plain x86-64 set and for x86-64-v3; the loader picks.
#define ENGINE_AFFINE_RUN(Name, S)                                                                           \
    ENGINE_PLAIN_VERSION int Name(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw, \
                                  int32_t du, int32_t dw, int n, const Tint& t) {                            \
        return AffineRunSse2<S>(dst, pixels, stride, fu, fw, du, dw, n, t);                                  \
    }                                                                                                        \
    ENGINE_AFFINE_RUN_WIDE(Name, S)

#if ENGINE_WIDE_VERSIONS
#define ENGINE_AFFINE_RUN_WIDE(Name, S)                                                                      \
    ENGINE_WIDE_VERSION int Name(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw,  \
                                 int32_t du, int32_t dw, int n, const Tint& t) {                             \
        return AffineRunAvx2<S>(dst, pixels, stride, fu, fw, du, dw, n, t);                                  \
    }
#else
#define ENGINE_AFFINE_RUN_WIDE(Name, S)
#endif

namespace {
ENGINE_AFFINE_RUN(RunPlain, Shade::Plain)
ENGINE_AFFINE_RUN(RunTinted, Shade::Tinted)
ENGINE_AFFINE_RUN(RunSilhouette, Shade::Silhouette)
}  // namespace

template <Shade S>
int AffineRun(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw, int32_t du, int32_t dw,
              int n, const Tint& t) {
    if constexpr (S == Shade::Plain)
        return RunPlain(dst, pixels, stride, fu, fw, du, dw, n, t);
    else if constexpr (S == Shade::Tinted)
        return RunTinted(dst, pixels, stride, fu, fw, du, dw, n, t);
    else
        return RunSilhouette(dst, pixels, stride, fu, fw, du, dw, n, t);
}

#else

template <Shade S>
int AffineRun(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int, const Tint&) {
    return 0;
}

#endif

template int AffineRun<Shade::Plain>(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int,
                                     const Tint&);
template int AffineRun<Shade::Tinted>(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int,
                                      const Tint&);
template int AffineRun<Shade::Silhouette>(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t,
                                          int, const Tint&);

}  // namespace engine::paint
