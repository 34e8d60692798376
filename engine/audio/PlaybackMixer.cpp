#include "engine/audio/PlaybackMixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine::audio_detail {

namespace {

// Positions and steps inside a run are fixed point, 32 fractional bits: no
// double-to-integer conversion per sample, and a clip of up to 2^21 frames
// (44 s at 48 kHz) still converts back to the double position exactly.
constexpr double kOne = 4294967296.0;  // 2^32
constexpr float kFracScale = 1.0f / 4294967296.0f;
constexpr int kMaxRun = 256;                           // frames per block of gains and positions on the stack
constexpr uint64_t kMinFloatStep = uint64_t{1} << 24;  // 1/256 of a frame
constexpr uint64_t kMaxFloatStep = uint64_t{16} << 32;

// Adds n frames read from the clip at fixed-point position pos (advancing by
// step) into bus, scaled by per-frame gains gl/gr (Ramp) or constants cl/cr.
// Exact at every frame; for steps too small or too large for MixInterpolated.
template <bool Stereo, bool Ramp>
void MixInterpolatedExact(const float* data, uint64_t pos, uint64_t step, float* bus, int n, const float* gl,
                          const float* gr, float cl, float cr) {
    for (ptrdiff_t k = 0; k < n; ++k) {
        const uint64_t index = pos >> 32;
        const float frac = static_cast<float>(static_cast<uint32_t>(pos)) * kFracScale;
        const float* s = data + index * (Stereo ? 2 : 1);
        const float left = Stereo ? s[0] + (s[2] - s[0]) * frac : s[0] + (s[1] - s[0]) * frac;
        const float right = Stereo ? s[1] + (s[3] - s[1]) * frac : left;
        bus[2 * k] += left * (Ramp ? gl[k] : cl);
        bus[2 * k + 1] += right * (Ramp ? gr[k] : cr);
        pos += step;
    }
}

// The same as MixInterpolatedExact for n ≤ kMaxRun and a step in
// [kMinFloatStep, kMaxFloatStep], where float positions relative to the run's
// first frame are off by far less than a step (so a read never passes the
// frame the exact position would read next). Two passes: positions first (independent per frame, so they
// vectorise), then the reads and blends.
template <bool Stereo, bool Ramp>
void MixInterpolated(const float* data, uint64_t pos, uint64_t step, float* bus, int n, const float* gl,
                     const float* gr, float cl, float cr) {
    int32_t index[kMaxRun];
    float frac[kMaxRun];
    const uint64_t base = pos >> 32;
    const float* from = data + base * (Stereo ? 2 : 1);
    const float start = static_cast<float>(static_cast<uint32_t>(pos)) * kFracScale;
    const float stepf = static_cast<float>(static_cast<double>(step) / kOne);
    for (ptrdiff_t k = 0; k < n; ++k) {
        const float p = start + stepf * static_cast<float>(k);
        const auto i = static_cast<int32_t>(p);
        index[k] = i;
        frac[k] = p - static_cast<float>(i);
    }
    for (ptrdiff_t k = 0; k < n; ++k) {
        const float f = frac[k];
        float left;
        float right;
        if constexpr (Stereo) {
            const float* s = from + 2 * static_cast<ptrdiff_t>(index[k]);
            left = s[0] + (s[2] - s[0]) * f;
            right = s[1] + (s[3] - s[1]) * f;
        } else {
            const float* s = from + index[k];
            left = right = s[0] + (s[1] - s[0]) * f;
        }
        bus[2 * k] += left * (Ramp ? gl[k] : cl);
        bus[2 * k + 1] += right * (Ramp ? gr[k] : cr);
    }
}

// Unit pitch on a whole frame: a straight copy, which the compiler vectorises.
template <bool Stereo, bool Ramp>
void MixAligned(const float* data, uint64_t index, float* bus, int n, const float* gl, const float* gr,
                float cl, float cr) {
    const float* s = data + index * (Stereo ? 2 : 1);
    for (ptrdiff_t k = 0; k < n; ++k) {
        const float left = Stereo ? s[2 * k] : s[k];
        const float right = Stereo ? s[2 * k + 1] : s[k];
        bus[2 * k] += left * (Ramp ? gl[k] : cl);
        bus[2 * k + 1] += right * (Ramp ? gr[k] : cr);
    }
}

template <bool Stereo, bool Ramp>
void MixRunWith(const float* data, uint64_t pos, uint64_t step, float* bus, int n, const float* gl,
                const float* gr, float cl, float cr) {
    if (step == (uint64_t{1} << 32) && static_cast<uint32_t>(pos) == 0) {
        MixAligned<Stereo, Ramp>(data, pos >> 32, bus, n, gl, gr, cl, cr);
    } else if (step >= kMinFloatStep && step <= kMaxFloatStep) {
        MixInterpolated<Stereo, Ramp>(data, pos, step, bus, n, gl, gr, cl, cr);
    } else {
        MixInterpolatedExact<Stereo, Ramp>(data, pos, step, bus, n, gl, gr, cl, cr);
    }
}

// Mixes n frames whose two interpolation points are known to lie inside the clip.
template <bool Stereo>
void MixRun(Playback& p, const float* data, float* bus, int n) {
    auto pos = static_cast<uint64_t>(p.position * kOne);
    const auto step = static_cast<uint64_t>(std::llround(p.step * kOne));
    const bool ramping = p.gainLeft.IsRamping() || p.gainRight.IsRamping();
    int done = 0;
    while (done < n) {
        const int m = std::min(n - done, kMaxRun);
        float* out = bus + 2 * static_cast<size_t>(done);
        if (ramping) {
            float gl[kMaxRun];
            float gr[kMaxRun];
            p.gainLeft.Peek(gl, m);
            p.gainRight.Peek(gr, m);
            MixRunWith<Stereo, true>(data, pos, step, out, m, gl, gr, 0.0f, 0.0f);
            p.gainLeft.Advance(m);
            p.gainRight.Advance(m);
        } else {
            MixRunWith<Stereo, false>(data, pos, step, out, m, nullptr, nullptr, p.gainLeft.Current(),
                                      p.gainRight.Current());
        }
        pos += step * static_cast<uint64_t>(m);
        done += m;
    }
    p.position = static_cast<double>(pos) / kOne;
}

}  // namespace

bool MixPlayback(Playback& p, float* bus, int frames) {
    const AudioClip& clip = *p.clip;
    const float* data = clip.samples().data();
    const int64_t clipFrames = clip.frames();
    const int64_t ready = clip.readyFrames();  // a streamed clip may not be decoded to the end yet
    const int channels = clip.channels();
    const double lastFrame = static_cast<double>(std::min(clipFrames, ready) - 1);
    int i = 0;
    while (i < frames) {
        if (p.position >= static_cast<double>(clipFrames)) {
            if (!p.loop) return true;
            p.position = std::fmod(p.position, static_cast<double>(clipFrames));
        }
        if (ready < clipFrames && p.position + 1.0 >= static_cast<double>(ready)) {
            // Not decoded yet: silence, moving on as if it had played.
            p.gainLeft.Next();
            p.gainRight.Next();
            p.position += p.step;
            ++i;
            continue;
        }
        // Frames whose next interpolation point is still inside the clip can go
        // through the unchecked loop; floor() keeps the last of them strictly
        // below the final frame.
        int run = 0;
        if (p.position < lastFrame) {
            const double fit = (lastFrame - p.position) / p.step;
            run = fit >= static_cast<double>(frames - i) ? frames - i : static_cast<int>(fit);
        }
        if (run > 0) {
            if (channels == 2) {
                MixRun<true>(p, data, bus + 2 * static_cast<size_t>(i), run);
            } else {
                MixRun<false>(p, data, bus + 2 * static_cast<size_t>(i), run);
            }
            i += run;
            continue;
        }
        // The last stretch of the clip: interpolate towards the first frame when
        // looping, towards silence otherwise.
        const auto index = static_cast<int64_t>(p.position);
        const auto frac = static_cast<float>(p.position - static_cast<double>(index));
        const int64_t next = index + 1 < clipFrames ? index + 1 : (p.loop ? 0 : -1);
        for (int c = 0; c < 2; ++c) {
            const int ch = channels == 2 ? c : 0;
            const float a = data[index * channels + ch];
            const float b = next >= 0 ? data[next * channels + ch] : 0.0f;
            const float gain = c == 0 ? p.gainLeft.Next() : p.gainRight.Next();
            bus[2 * static_cast<size_t>(i) + static_cast<size_t>(c)] += (a + (b - a) * frac) * gain;
        }
        p.position += p.step;
        ++i;
    }
    return !p.loop && p.position >= static_cast<double>(clipFrames);
}

}  // namespace engine::audio_detail
