// Streamed clips: only their first frames and a small window are held, and
// what the mixer makes of one is, sample for sample, what it makes of the same
// sound held whole: at other pitches, round the loop and after a jump. A
// stream that ends early leaves the rest silent with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

namespace {

using audiotest::Left;
using audiotest::MixerRig;

// Frame i of channel c: a value no other frame has, so a frame read from the wrong place shows.
float Sample(int64_t i, int c) {
    return static_cast<float>(std::sin(0.001 * static_cast<double>(i) * (c + 1)) * 0.5 +
                              static_cast<double>(i % 97) * 1e-4);
}

// Gives the frames Sample describes, up to `available` of them, in uneven chunks.
class MadeSource : public engine::AudioClip::Source {
  public:
    MadeSource(int channels, int64_t available) : _channels(channels), _available(available) {}
    int64_t Decode(float* out, int64_t maxFrames) override {
        const int64_t n = std::min({maxFrames, _available - _next, int64_t{1000} + _next % 300});
        for (int64_t i = 0; i < n; ++i)
            for (int c = 0; c < _channels; ++c) out[i * _channels + c] = Sample(_next + i, c);
        _next += n;
        ++decodes;
        return n;
    }
    bool Seek(int64_t frame) override {
        ++seeks;
        _next = frame;
        return frame <= _available;
    }
    int decodes = 0;
    int seeks = 0;

  private:
    int _channels;
    int64_t _available;
    int64_t _next = 0;
};

std::shared_ptr<const engine::AudioClip> WholeClip(int channels, int64_t frames) {
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i * channels + c)] = Sample(i, c);
    return engine::AudioClip::Create("whole", std::move(samples), channels, 44100);
}

TEST(StreamedClip, MixesExactlyLikeTheWholeClipAtAnyPitchRoundTheLoopAndAfterAJump) {
    constexpr int64_t kFrames = 3 * engine::AudioClip::kWindowFrames + 777;
    struct Case {
        int channels;
        float pitch;
        bool jump;
    };
    const Case cases[] = {{1, 1.0f, false}, {2, 1.0f, false}, {1, 1.37f, false},
                          {2, 0.61f, true}, {2, 4.0f, true},  {1, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.channels << " channels, pitch " << c.pitch << (c.jump ? ", a jump" : ""));
        auto source = std::make_unique<MadeSource>(c.channels, kFrames);
        MadeSource* made = source.get();
        auto streamed = engine::AudioClip::CreateStreamed("streamed", c.channels, 44100, kFrames,
                                                          std::move(source), 1000);
        ASSERT_NE(streamed, nullptr);
        EXPECT_EQ(streamed->samples().size(), static_cast<size_t>(1000 * c.channels))
            << "only the first frames kept";
        std::vector<float> outs[2];
        for (int k = 0; k < 2; ++k) {
            MixerRig rig;
            auto voice = rig.Source(k == 0 ? streamed : WholeClip(c.channels, kFrames));
            voice->SetLoop(true);
            voice->SetPitch(c.pitch);
            voice->Play();
            // Past the end at least once at the slowest pitch: the loop wraps.
            outs[k] = rig.Render(static_cast<int>(kFrames / 2));
            if (c.jump) {
                voice->SetTime(0.3f);
                auto more = rig.Render(static_cast<int>(kFrames / 3));
                outs[k].insert(outs[k].end(), more.begin(), more.end());
                voice->SetTime(0.05f);
            }
            auto rest = rig.Render(static_cast<int>(kFrames * 2));
            outs[k].insert(outs[k].end(), rest.begin(), rest.end());
        }
        ASSERT_EQ(outs[0].size(), outs[1].size());
        size_t differ = 0;
        for (size_t i = 0; i < outs[0].size(); ++i) differ += outs[0][i] != outs[1][i];
        EXPECT_EQ(differ, 0u);
        EXPECT_GT(Left(outs[0], 100), 0.0f) << "it sounds";
        const double read = static_cast<double>(outs[0].size()) / 2.0 * c.pitch;
        EXPECT_LT(made->decodes, read / 200) << "decoded in chunks, not a frame at a time";
    }
}

TEST(StreamedClip, AStreamThatEndsEarlyKeepsWhatItHadAndSaysSo) {
    engine::LogCapture log;
    auto clip = engine::AudioClip::CreateStreamed("cut", 1, 48000, 40000,
                                                  std::make_unique<MadeSource>(1, 15000), 1000);
    ASSERT_NE(clip, nullptr);
    MixerRig rig;
    auto voice = rig.Source(clip);
    voice->Play();
    auto out = rig.Render(30000);
    EXPECT_EQ(Left(out, 14000), Sample(14000, 0));
    EXPECT_EQ(Left(out, 16000), 0.0f) << "past what the stream had: silence";
    EXPECT_TRUE(log.Contains("ends early: 15000 of 40000"));
    EXPECT_EQ(log.Count("ends early"), 1) << "said once";

    // Nothing at all to start with: no clip.
    EXPECT_EQ(
        engine::AudioClip::CreateStreamed("empty", 1, 48000, 4000, std::make_unique<MadeSource>(1, 0), 1000),
        nullptr);
}

}  // namespace
