#include "engine/audio/PlaybackMixer.h"

#include <cmath>

namespace engine::audio_detail {

namespace {

// Mixes n frames whose two interpolation points are known to lie inside the clip.
template <bool Stereo, bool Ramping>
void MixRun(Playback& p, const float* data, float* bus, int n) {
    const double start = p.position;
    const double step = p.step;
    float gainLeft = p.gainLeft.Current();
    float gainRight = p.gainRight.Current();
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        // Computed from the run's start rather than summed, so frames do not wait
        // on each other and rounding does not build up.
        const double pos = start + step * static_cast<double>(k);
        const auto index = static_cast<int64_t>(pos);
        const auto frac = static_cast<float>(pos - static_cast<double>(index));
        float left;
        float right;
        if constexpr (Stereo) {
            const float* s = data + index * 2;
            left = s[0] + (s[2] - s[0]) * frac;
            right = s[1] + (s[3] - s[1]) * frac;
        } else {
            const float* s = data + index;
            left = right = s[0] + (s[1] - s[0]) * frac;
        }
        if constexpr (Ramping) {
            gainLeft = p.gainLeft.Next();
            gainRight = p.gainRight.Next();
        }
        bus[2 * k] += left * gainLeft;
        bus[2 * k + 1] += right * gainRight;
    }
    p.position = start + step * n;
}

template <bool Stereo>
void MixRunAnyGain(Playback& p, const float* data, float* bus, int n) {
    if (p.gainLeft.IsRamping() || p.gainRight.IsRamping()) {
        MixRun<Stereo, true>(p, data, bus, n);
    } else {
        MixRun<Stereo, false>(p, data, bus, n);
    }
}

}  // namespace

bool MixPlayback(Playback& p, float* bus, int frames) {
    const AudioClip& clip = *p.clip;
    const float* data = clip.Samples().data();
    const int64_t clipFrames = clip.Frames();
    const int channels = clip.Channels();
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
        if (run > 0) {
            if (channels == 2) {
                MixRunAnyGain<true>(p, data, bus + 2 * static_cast<size_t>(i), run);
            } else {
                MixRunAnyGain<false>(p, data, bus + 2 * static_cast<size_t>(i), run);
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
