#include "engine/audio/PlaybackMixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/audio/AudioMath.h"
#include "engine/core/VectorClones.h"

namespace engine::audio_detail {

namespace {

// Positions and steps inside a run are fixed point, 32 fractional bits: every
// frame reads exactly where the position says, with no float-to-integer
// conversion per sample, and a clip of up to 2^21 frames (44 s at 48 kHz)
// still converts back to the double position exactly.
constexpr double kOne = 4294967296.0;  // 2^32
constexpr uint64_t kUnitStep = uint64_t{1} << 32;
constexpr int kMaxRun = 512;  // frames per block of gains on the stack: a whole chunk of the mixer
// The interpolation weight is the top 24 bits of a position's fraction, which a float holds exactly.
constexpr int kWeightShift = 8;
constexpr float kWeightScale = 1.0f / 16777216.0f;  // 2^-24

// 256-bit vectors in the compiler's own notation (one AVX register each).
using Floats2 = float __attribute__((vector_size(8)));
using Floats4 = float __attribute__((vector_size(16)));
using Floats8 = float __attribute__((vector_size(32)));
using Words8 = uint32_t __attribute__((vector_size(32)));
using Ints8 = int32_t __attribute__((vector_size(32)));

// Unaligned loads and stores, for the wide versions only (a plain build has
// none). Vectors wider than the plain set's registers go by reference, never
// by value, which would change how they are passed between the versions.
template <typename V>
inline void Load(V& v, const float* from) {
    std::memcpy(&v, from, sizeof v);
}

template <typename V>
inline V Load(const float* from) requires(sizeof(V) <= 16) {
    V v;
    Load(v, from);
    return v;
}

[[maybe_unused]] inline void Store(float* to, const Floats8& v) {
    std::memcpy(to, &v, sizeof v);
}

// The gains of four frames, each doubled for the two sides of the interleaved frames.
[[maybe_unused]] inline void LoadDoubled(Floats8& v, const float* gains) {
    const auto four = Load<Floats4>(gains);
    v = __builtin_shufflevector(four, four, 0, 0, 1, 1, 2, 2, 3, 3);
}

// The loops below take Wide for the wide versions' 256-bit vector code; all
// of them end in a scalar loop, which does the whole job in the plain ones.
// They are forced inline, so each version gets them made for its own
// instruction set.

// Adds four frames into out: the clip frames at a, b, c and d, each with the
// one after it, mixed by the weights (one a frame, doubled for both sides)
// and scaled by the gains.
template <bool Stereo>
[[gnu::always_inline]] inline void MixFour(const float* a, const float* b, const float* c, const float* d,
                                           const Floats8& weight, const Floats8& gain, float* out) {
    Floats8 here;
    Floats8 next;
    if constexpr (Stereo) {
        // Each load: left, right, next left, next right.
        const Floats8 ac =
            __builtin_shufflevector(Load<Floats4>(a), Load<Floats4>(c), 0, 1, 2, 3, 4, 5, 6, 7);
        const Floats8 bd =
            __builtin_shufflevector(Load<Floats4>(b), Load<Floats4>(d), 0, 1, 2, 3, 4, 5, 6, 7);
        here = __builtin_shufflevector(ac, bd, 0, 1, 8, 9, 4, 5, 12, 13);
        next = __builtin_shufflevector(ac, bd, 2, 3, 10, 11, 6, 7, 14, 15);
    } else {
        // Each load: a sample and the next; both sides hear the same.
        const Floats4 ab = __builtin_shufflevector(Load<Floats2>(a), Load<Floats2>(b), 0, 1, 2, 3);
        const Floats4 cd = __builtin_shufflevector(Load<Floats2>(c), Load<Floats2>(d), 0, 1, 2, 3);
        const Floats8 abcd = __builtin_shufflevector(ab, cd, 0, 1, 2, 3, 4, 5, 6, 7);
        here = __builtin_shufflevector(abcd, abcd, 0, 0, 2, 2, 4, 4, 6, 6);
        next = __builtin_shufflevector(abcd, abcd, 1, 1, 3, 3, 5, 5, 7, 7);
    }
    Floats8 sum;
    Load(sum, out);
    sum += (here + (next - here) * weight) * gain;
    Store(out, sum);
}

// Adds n frames read from the clip at fixed-point position pos (advancing by
// step) into bus, by linear interpolation between the frame a position is on
// and the next, scaled by interleaved per-frame gains (Ramp) or the constants
// cl and cr. Wide: eight frames a pass, their clip frames fetched by short
// loads at positions worked out in plain registers, their weights from the
// positions' fractions, kept apart in one vector (the low 32 bits of a sum of
// positions are the sum of their low 32 bits). The frames left over, and all
// of them in the plain version, take the same arithmetic one at a time.
template <bool Wide, bool Stereo, bool Ramp>
[[gnu::always_inline]] inline void MixResampled(const float* data, uint64_t pos, uint64_t step, float* bus,
                                                int n, const float* gains, float cl, float cr) {
    constexpr size_t kWidth = Stereo ? 2 : 1;
    auto frame = [data](uint64_t at) { return data + kWidth * (at >> 32); };
    size_t k = 0;
    if constexpr (Wide) {
        const Floats8 steady = {cl, cr, cl, cr, cl, cr, cl, cr};
        const auto fraction = static_cast<uint32_t>(pos);
        const auto fractionStep = static_cast<uint32_t>(step);
        Words8 fractions = {fraction,
                            fraction + fractionStep,
                            fraction + 2 * fractionStep,
                            fraction + 3 * fractionStep,
                            fraction + 4 * fractionStep,
                            fraction + 5 * fractionStep,
                            fraction + 6 * fractionStep,
                            fraction + 7 * fractionStep};
        const uint64_t step2 = 2 * step;
        const uint64_t step3 = 3 * step;
        const uint64_t step4 = 4 * step;
        for (; k + 8 <= static_cast<size_t>(n); k += 8) {
            const Floats8 weights =
                __builtin_convertvector(reinterpret_cast<Ints8>(fractions >> kWeightShift), Floats8) *
                kWeightScale;
            const Floats8 firstWeights = __builtin_shufflevector(weights, weights, 0, 0, 1, 1, 2, 2, 3, 3);
            const Floats8 secondWeights = __builtin_shufflevector(weights, weights, 4, 4, 5, 5, 6, 6, 7, 7);
            Floats8 firstGains = steady;
            Floats8 secondGains = steady;
            if constexpr (Ramp) {
                Load(firstGains, gains + 2 * k);
                Load(secondGains, gains + 2 * k + 8);
            }
            const uint64_t half = pos + step4;
            MixFour<Stereo>(frame(pos), frame(pos + step), frame(pos + step2), frame(pos + step3),
                            firstWeights, firstGains, bus + 2 * k);
            MixFour<Stereo>(frame(half), frame(half + step), frame(half + step2), frame(half + step3),
                            secondWeights, secondGains, bus + 2 * k + 8);
            pos = half + step4;
            fractions += 8 * fractionStep;
        }
    }
    for (; k < static_cast<size_t>(n); ++k, pos += step) {
        const float* s = frame(pos);
        const float weight = static_cast<float>(static_cast<uint32_t>(pos) >> kWeightShift) * kWeightScale;
        const float left = s[0] + (s[kWidth] - s[0]) * weight;
        const float right = Stereo ? s[1] + (s[3] - s[1]) * weight : left;
        bus[2 * k] += left * (Ramp ? gains[2 * k] : cl);
        bus[2 * k + 1] += right * (Ramp ? gains[2 * k + 1] : cr);
    }
}

// Unit pitch on a whole frame: a straight copy (wide: four frames a pass, a
// mono sample doubled for both sides).
template <bool Wide, bool Stereo, bool Ramp>
[[gnu::always_inline]] inline void MixAligned(const float* s, float* bus, int n, const float* gains, float cl,
                                              float cr) {
    size_t k = 0;
    if constexpr (Wide) {
        const Floats8 steady = {cl, cr, cl, cr, cl, cr, cl, cr};
        for (; k + 4 <= static_cast<size_t>(n); k += 4) {
            Floats8 frames;
            if constexpr (Stereo) {
                Load(frames, s + 2 * k);
            } else {
                LoadDoubled(frames, s + k);
            }
            Floats8 gain = steady;
            if constexpr (Ramp) Load(gain, gains + 2 * k);
            float* out = bus + 2 * k;
            Floats8 sum;
            Load(sum, out);
            sum += frames * gain;
            Store(out, sum);
        }
    }
    for (; k < static_cast<size_t>(n); ++k) {
        const float left = Stereo ? s[2 * k] : s[k];
        const float right = Stereo ? s[2 * k + 1] : s[k];
        bus[2 * k] += left * (Ramp ? gains[2 * k] : cl);
        bus[2 * k + 1] += right * (Ramp ? gains[2 * k + 1] : cr);
    }
}

template <bool Wide, bool Stereo, bool Ramp>
[[gnu::always_inline]] inline void MixRunWith(const float* data, uint64_t pos, uint64_t step, float* bus,
                                              int n, const float* gains, float cl, float cr) {
    if (step == kUnitStep && static_cast<uint32_t>(pos) == 0) {
        MixAligned<Wide, Stereo, Ramp>(data + (Stereo ? 2 : 1) * (pos >> 32), bus, n, gains, cl, cr);
    } else {
        MixResampled<Wide, Stereo, Ramp>(data, pos, step, bus, n, gains, cl, cr);
    }
}

// Adds n ≤ kMaxRun frames of the clip from fixed-point position pos into bus,
// at the gains left and right have for the next n frames (without moving them
// on). Every interpolation point must lie inside the clip.
template <bool Wide>
[[gnu::always_inline]] inline void MixRunIntoWith(const float* data, bool stereo, uint64_t pos, uint64_t step,
                                                  float* bus, int n, const SmoothedValue& left,
                                                  const SmoothedValue& right) {
    if (!left.isRamping() && !right.isRamping()) {
        const float cl = left.current();
        const float cr = right.current();
        if (stereo) {
            MixRunWith<Wide, true, false>(data, pos, step, bus, n, nullptr, cl, cr);
        } else {
            MixRunWith<Wide, false, false>(data, pos, step, bus, n, nullptr, cl, cr);
        }
        return;
    }
    float leftGains[kMaxRun];
    float rightGains[kMaxRun];
    float gains[2 * kMaxRun];
    left.Peek(leftGains, n);
    right.Peek(rightGains, n);
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        gains[2 * k] = leftGains[k];
        gains[2 * k + 1] = rightGains[k];
    }
    if (stereo) {
        MixRunWith<Wide, true, true>(data, pos, step, bus, n, gains, 0.0f, 0.0f);
    } else {
        MixRunWith<Wide, false, true>(data, pos, step, bus, n, gains, 0.0f, 0.0f);
    }
}

ENGINE_PLAIN_VERSION void MixRunInto(const float* data, bool stereo, uint64_t pos, uint64_t step, float* bus,
                                     int n, const SmoothedValue& left, const SmoothedValue& right) {
    MixRunIntoWith<false>(data, stereo, pos, step, bus, n, left, right);
}

#if ENGINE_WIDE_VERSIONS
ENGINE_WIDE_VERSION void MixRunInto(const float* data, bool stereo, uint64_t pos, uint64_t step, float* bus,
                                    int n, const SmoothedValue& left, const SmoothedValue& right) {
    MixRunIntoWith<true>(data, stereo, pos, step, bus, n, left, right);
}
#endif

// A child's bus into its parent's, frame k scaled by gains[k].
template <bool Wide>
[[gnu::always_inline]] inline void AddBusWith(float* parent, const float* bus, const float* gains,
                                              int frames) {
    size_t k = 0;
    if constexpr (Wide) {
        for (; k + 4 <= static_cast<size_t>(frames); k += 4) {
            Floats8 gain;
            LoadDoubled(gain, gains + k);
            Floats8 from;
            Load(from, bus + 2 * k);
            Floats8 sum;
            Load(sum, parent + 2 * k);
            sum += from * gain;
            Store(parent + 2 * k, sum);
        }
    }
    for (; k < static_cast<size_t>(frames); ++k) {
        parent[2 * k] += bus[2 * k] * gains[k];
        parent[2 * k + 1] += bus[2 * k + 1] * gains[k];
    }
}

ENGINE_PLAIN_VERSION void AddBus(float* parent, const float* bus, const float* gains, int frames) {
    AddBusWith<false>(parent, bus, gains, frames);
}

#if ENGINE_WIDE_VERSIONS
ENGINE_WIDE_VERSION void AddBus(float* parent, const float* bus, const float* gains, int frames) {
    AddBusWith<true>(parent, bus, gains, frames);
}
#endif

// Mixes n frames whose two interpolation points are known to lie inside the
// clip; data holds the clip's frames from frame `offset` on.
void MixRun(Playback& p, const float* data, int64_t offset, bool stereo, float* bus, int n) {
    auto pos = static_cast<uint64_t>(p.position * kOne);
    const auto step = static_cast<uint64_t>(std::llround(p.step * kOne));
    const uint64_t from = static_cast<uint64_t>(offset) << 32;
    for (int done = 0; done < n;) {
        const int m = std::min(n - done, kMaxRun);
        MixRunInto(data, stereo, pos - from, step, bus + 2 * static_cast<size_t>(done), m, p.gainLeft,
                   p.gainRight);
        p.gainLeft.Advance(m);
        p.gainRight.Advance(m);
        pos += step * static_cast<uint64_t>(m);
        done += m;
    }
    p.position = static_cast<double>(pos) / kOne;
}

// A streamed clip's run: at most as many frames as one window read covers.
int StreamedRun(const Playback& p, int run) {
    const double fit = static_cast<double>(AudioClip::kWindowFrames - 2) / std::max(p.step, 1e-9);
    return std::max(1, std::min({run, kMaxRun, fit >= kMaxRun ? kMaxRun : static_cast<int>(fit)}));
}

}  // namespace

bool MixPlayback(Playback& p, float* bus, int frames) {
    const AudioClip& clip = *p.clip;
    const bool streamed = clip.isStreamed();
    const float* data = clip.samples().data();
    const int64_t clipFrames = clip.frames();
    const int channels = clip.channels();
    const double lastFrame = static_cast<double>(clipFrames - 1);
    int i = 0;
    while (i < frames) {
        if (p.position >= static_cast<double>(clipFrames)) {
            if (!p.loop) return true;
            p.position = std::fmod(p.position, static_cast<double>(clipFrames));
        }
        // Frames whose next interpolation point is still inside the clip can go
        // through the unchecked loop; floor() keeps the last of them strictly
        // below the final frame.
        int run = 0;
        if (p.position < lastFrame) {
            const double fit = (lastFrame - p.position) / p.step;
            run = fit >= static_cast<double>(frames - i) ? frames - i : static_cast<int>(fit);
        }
        if (run > 0 && streamed) {
            // The frames the run reads, from the window: the same fixed-point
            // positions MixRun steps through.
            run = StreamedRun(p, run);
            const auto pos = static_cast<uint64_t>(p.position * kOne);
            const auto step = static_cast<uint64_t>(std::llround(p.step * kOne));
            const auto first = static_cast<int64_t>(pos >> 32);
            const auto last = static_cast<int64_t>((pos + step * static_cast<uint64_t>(run - 1)) >> 32) + 1;
            MixRun(p, clip.Frames(first, last - first + 1), first, channels == 2,
                   bus + 2 * static_cast<size_t>(i), run);
            i += run;
            continue;
        }
        if (run > 0) {
            MixRun(p, data, 0, channels == 2, bus + 2 * static_cast<size_t>(i), run);
            i += run;
            continue;
        }
        // The last stretch of the clip: interpolate towards the first frame when
        // looping, towards silence otherwise.
        const auto index = static_cast<int64_t>(p.position);
        const auto frac = static_cast<float>(p.position - static_cast<double>(index));
        const int64_t next = index + 1 < clipFrames ? index + 1 : (p.loop ? 0 : -1);
        float a[2] = {0.0f, 0.0f};
        float b[2] = {0.0f, 0.0f};
        const float* at = streamed ? clip.Frames(index, 1) : data + index * channels;
        for (int c = 0; c < channels; ++c) a[c] = at[c];
        if (next >= 0) {
            const float* after = streamed ? clip.Frames(next, 1) : data + next * channels;
            for (int c = 0; c < channels; ++c) b[c] = after[c];
        }
        for (int c = 0; c < 2; ++c) {
            const int ch = channels == 2 ? c : 0;
            const float gain = c == 0 ? p.gainLeft.Next() : p.gainRight.Next();
            bus[2 * static_cast<size_t>(i) + static_cast<size_t>(c)] +=
                (a[ch] + (b[ch] - a[ch]) * frac) * gain;
        }
        p.position += p.step;
        ++i;
    }
    return !p.loop && p.position >= static_cast<double>(clipFrames);
}

void AddBusInto(float* parent, const float* bus, const float* gains, int frames) {
    AddBus(parent, bus, gains, frames);
}

void LimitBusInto(float* out, const float* bus, const float* gains, int frames) {
    const size_t samples = 2 * static_cast<size_t>(frames);
    std::fill_n(out, samples, 0.0f);
    AddBus(out, bus, gains, frames);
    // A straight loop over the samples, which the compiler vectorises as it stands.
    for (size_t i = 0; i < samples; ++i) out[i] = AudioMath::SoftLimit(out[i]);
}

}  // namespace engine::audio_detail
