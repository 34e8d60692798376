// Streamed clips: playable at once, decoded a little each frame; frames not
// decoded yet play as silence, and a stream that ends early leaves the rest
// silent with a warning.
#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace {

using audiotest::Left;
using audiotest::MixerRig;

// Yields frames whose value is 0.5, up to `available` of them, then ends.
class ConstantSource : public engine::AudioClip::Source {
  public:
    explicit ConstantSource(int64_t available) : _left(available) {}
    int64_t Decode(float* out, int64_t maxFrames) override {
        const int64_t n = std::min(maxFrames, _left);
        for (int64_t i = 0; i < n; ++i) out[i] = 0.5f;
        _left -= n;
        return n;
    }

  private:
    int64_t _left;
};

TEST(StreamedClip, PlaysSilenceWhereNothingIsDecodedYetThenTheSound) {
    auto clip = engine::AudioClip::CreateStreamed("music", 1, 48000, 4000,
                                                  std::make_unique<ConstantSource>(4000), 1000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 4000);
    EXPECT_EQ(clip->readyFrames(), 1000);

    MixerRig rig;
    auto voice = rig.Source(clip);
    voice->SetVolume(0.5f);
    voice->Play();
    auto out = rig.Render(1500);
    EXPECT_FLOAT_EQ(Left(out, 500), 0.25f);
    EXPECT_EQ(Left(out, 1200), 0.0f) << "past the decoded frames: silence";

    EXPECT_EQ(engine::AudioClip::DecodeStreamedClips(10000), 3000);
    EXPECT_EQ(clip->readyFrames(), 4000);
    out = rig.Render(100);
    EXPECT_FLOAT_EQ(Left(out, 50), 0.25f) << "decoded now: it sounds";
    EXPECT_EQ(engine::AudioClip::DecodeStreamedClips(10000), 0) << "nothing left to decode";
}

TEST(StreamedClip, AStreamThatEndsEarlyKeepsWhatItHadAndSaysSo) {
    engine::LogCapture log;
    auto clip = engine::AudioClip::CreateStreamed("cut", 1, 48000, 4000,
                                                  std::make_unique<ConstantSource>(1500), 1000);
    ASSERT_NE(clip, nullptr);
    engine::AudioClip::DecodeStreamedClips(10000);
    EXPECT_EQ(clip->readyFrames(), 1500);
    EXPECT_TRUE(log.Contains("ends early: 1500 of 4000"));
    EXPECT_EQ(engine::AudioClip::DecodeStreamedClips(10000), 0);

    // Nothing at all to start with: no clip.
    EXPECT_EQ(
        engine::AudioClip::CreateStreamed("empty", 1, 48000, 4000, std::make_unique<ConstantSource>(0), 1000),
        nullptr);
}

TEST(StreamedClip, AClipDroppedWhileDecodingIsForgotten) {
    auto clip = engine::AudioClip::CreateStreamed("gone", 1, 48000, 100000,
                                                  std::make_unique<ConstantSource>(100000), 10);
    ASSERT_NE(clip, nullptr);
    clip.reset();
    EXPECT_EQ(engine::AudioClip::DecodeStreamedClips(1000), 0);
}

}  // namespace
