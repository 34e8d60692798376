// Pitched and rate-converted voices against a plain resampler written out
// here the slow way: double positions, one frame at a time. The mixer's own
// loops work four frames at a time from fixed-point positions and switch to
// frame-by-frame code near the clip's end, so what is checked is that every
// frame still reads the right two clip frames with the right weight and gain:
// across render calls of awkward sizes, at the loop point, at the last frame
// of a clip that does not loop, and through a volume ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioTestSupport.h"

using audiotest::Left;
using audiotest::MixerRig;
using audiotest::Right;

namespace {

// Noise, so reading a neighbouring frame or the other side shows; below the
// limiter's knee, so the output is the mix itself.
std::vector<float> Noise(size_t count, uint32_t seed) {
    std::vector<float> samples(count);
    for (float& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / 16777216.0f * 0.8f - 0.4f;
    }
    return samples;
}

struct Voice {
    std::vector<float> samples;
    int channels;
    bool loop;

    int64_t Frames() const { return static_cast<int64_t>(samples.size()) / channels; }
    // The clip at a position by linear interpolation: towards the first frame
    // past the end when looping, towards silence otherwise. Side 0 is left.
    double At(double position, int side) const {
        const auto index = static_cast<int64_t>(std::floor(position));
        const double weight = position - static_cast<double>(index);
        const int64_t next = index + 1 < Frames() ? index + 1 : (loop ? 0 : -1);
        const int c = channels == 2 ? side : 0;
        const double a = samples[static_cast<size_t>(index * channels + c)];
        const double b = next >= 0 ? samples[static_cast<size_t>(next * channels + c)] : 0.0;
        return a + (b - a) * weight;
    }
};

struct ResampleCase {
    const char* name;
    int channels;
    int clipRate;
    float pitch;
    bool loop;
    float startSeconds;  // where in the clip playback starts
};

class AudioResampling : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(AudioResampling, EveryFrameMatchesAPlainResampler) {
    const ResampleCase c = GetParam();
    constexpr int kClipFrames = 1500;
    constexpr int kFrames = 6000;
    constexpr int kVolumeAt = 2000;  // a render call starts here
    const Voice voice{
        Noise(static_cast<size_t>(kClipFrames) * c.channels, 7u + static_cast<uint32_t>(c.channels)),
        c.channels, c.loop};

    MixerRig rig;
    auto source = rig.Source(engine::AudioClip::Create("noise", voice.samples, c.channels, c.clipRate));
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->SetPanStereo(0.5f);  // left at half level: the sides keep their own gains
    if (c.startSeconds > 0.0f) source->SetTime(c.startSeconds);
    source->Play();

    // Render calls of sizes that cut across the mixer's blocks and its four-frame passes.
    const int sizes[] = {1, 7, 256, 300, 61, 3, 512, 129, 2};
    std::vector<float> out;
    size_t next = 0;
    auto renderTo = [&](int end) {
        while (static_cast<int>(out.size() / 2) < end) {
            const int n = std::min(sizes[next++ % std::size(sizes)], end - static_cast<int>(out.size() / 2));
            const std::vector<float> block = rig.Render(n);
            out.insert(out.end(), block.begin(), block.end());
        }
    };
    renderTo(kVolumeAt);
    source->SetVolume(0.5f);
    renderTo(kFrames);

    const double step = static_cast<double>(c.pitch) * c.clipRate / rig.mixer.sampleRate();
    const double start = static_cast<double>(c.startSeconds) * c.clipRate;
    const int ramp = rig.Ramp();
    // Rounding of positions and weights stays under −80 dB; reading a wrong
    // frame, side, weight or gain shows far bigger.
    constexpr double kTolerance = 5e-5;
    for (int i = 0; i < kFrames; ++i) {
        double position = start + step * i;
        if (position >= static_cast<double>(voice.Frames())) {
            if (!c.loop) {
                ASSERT_EQ(Left(out, static_cast<size_t>(i)), 0.0f)
                    << c.name << ": frame " << i << " after the end";
                ASSERT_EQ(Right(out, static_cast<size_t>(i)), 0.0f)
                    << c.name << ": frame " << i << " after the end";
                continue;
            }
            position = std::fmod(position, static_cast<double>(voice.Frames()));
        }
        // The volume glides from 1 to 0.5 over the ramp, landing on its last frame.
        const int into = i - kVolumeAt;
        const double volume = into < 0 ? 1.0 : into >= ramp - 1 ? 0.5 : 1.0 - 0.5 * (into + 1) / ramp;
        ASSERT_NEAR(Left(out, static_cast<size_t>(i)), voice.At(position, 0) * 0.5 * volume, kTolerance)
            << c.name << ": frame " << i << ", clip position " << position;
        ASSERT_NEAR(Right(out, static_cast<size_t>(i)), voice.At(position, 1) * volume, kTolerance)
            << c.name << ": frame " << i << ", clip position " << position;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioResampling,
    ::testing::Values(ResampleCase{"StereoDownAt44k", 2, 44100, 0.75f, true, 0.0f},
                      ResampleCase{"StereoUpAt44k", 2, 44100, 1.25f, true, 0.01f},
                      ResampleCase{"StereoRateOnly", 2, 44100, 1.0f, false, 0.0f},
                      ResampleCase{"StereoSlowToTheEnd", 2, 22050, 0.6f, false, 0.0f},
                      ResampleCase{"StereoUnitFromBetweenFrames", 2, 48000, 1.0f, true, 0.0000104f},
                      ResampleCase{"StereoUnit", 2, 48000, 1.0f, true, 0.0f},
                      ResampleCase{"StereoLargeSteps", 2, 96000, 3.7f, true, 0.0f},
                      ResampleCase{"MonoDownAt44k", 1, 44100, 0.8f, true, 0.0f},
                      ResampleCase{"MonoHalfSpeedToTheEnd", 1, 48000, 0.5f, false, 0.02f},
                      ResampleCase{"MonoUnitToTheEnd", 1, 48000, 1.0f, false, 0.0f},
                      ResampleCase{"MonoSlowAt22k", 1, 22050, 0.37f, true, 0.0f}),
    [](const ::testing::TestParamInfo<ResampleCase>& info) { return std::string(info.param.name); });

}  // namespace
