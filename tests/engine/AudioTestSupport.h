#pragma once
// Small helpers for the audio tests: clips with known samples, a mixer with an
// offline backend, and readers of the rendered interleaved frames.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/OfflineAudioBackend.h"

namespace audiotest {

// A mono clip whose every sample is `value`.
inline std::shared_ptr<const engine::AudioClip> ConstantClip(float value, int frames, int rate = 48000) {
    return engine::AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(frames), value), 1,
                                     rate);
}

// A mono clip whose sample i is i / frames, so a value tells where playback was.
inline std::shared_ptr<const engine::AudioClip> RampClip(int frames, int rate = 48000) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return engine::AudioClip::Create("ramp", std::move(samples), 1, rate);
}

inline float Left(const std::vector<float>& out, size_t frame) {
    return out[2 * frame];
}
inline float Right(const std::vector<float>& out, size_t frame) {
    return out[2 * frame + 1];
}

// Index of the first frame with any non-zero sample, or −1.
inline long FirstSounding(const std::vector<float>& out) {
    for (size_t i = 0; i < out.size() / 2; ++i) {
        if (out[2 * i] != 0.0f || out[2 * i + 1] != 0.0f) return static_cast<long>(i);
    }
    return -1;
}

// Index of the last frame with any non-zero sample, or −1.
inline long LastSounding(const std::vector<float>& out) {
    for (size_t i = out.size() / 2; i-- > 0;) {
        if (out[2 * i] != 0.0f || out[2 * i + 1] != 0.0f) return static_cast<long>(i);
    }
    return -1;
}

// The largest step between neighbouring frames on either side: a click shows as a big one.
inline float LargestStep(const std::vector<float>& out, float before = NAN) {
    float largest = 0.0f;
    for (size_t c = 0; c < 2; ++c) {
        float previous = std::isnan(before) ? out[c] : before;
        for (size_t i = c; i < out.size(); i += 2) {
            largest = std::max(largest, std::fabs(out[i] - previous));
            previous = out[i];
        }
    }
    return largest;
}

// A 48 kHz mixer driven by an offline backend; sources go to SFX unless a test says otherwise.
struct MixerRig {
    engine::AudioMixer mixer;
    engine::OfflineAudioBackend output{mixer};

    std::shared_ptr<engine::AudioSource> Source(std::shared_ptr<const engine::AudioClip> clip,
                                                const char* group = "SFX") {
        auto source = mixer.CreateSource();
        source->SetClip(std::move(clip));
        if (group) source->SetOutputGroup(mixer.FindGroup(group));
        return source;
    }
    std::vector<float> Render(int frames) { return output.RenderFrames(frames); }
    int Ramp() const { return mixer.releaseFrames(); }
};

}  // namespace audiotest
