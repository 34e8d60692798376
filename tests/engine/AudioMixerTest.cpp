#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioTestSupport.h"
#include "engine/audio/AudioMath.h"
#include "engine/log/Log.h"

using audiotest::FirstSounding;
using audiotest::LastSounding;
using audiotest::Left;
using audiotest::MixerRig;
using audiotest::RampClip;
using audiotest::Right;

namespace {

class AudioVoice : public ::testing::Test {
  protected:
    MixerRig rig;
};

TEST_F(AudioVoice, PlaysAtTheClipLevelAndEndsOnItsLastFrame) {
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 4800));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());  // at once, before anything is rendered

    auto out = rig.Render(4799);
    for (size_t i = 0; i < 4799; ++i) {
        ASSERT_EQ(Left(out, i), 0.5f) << i;
        ASSERT_EQ(Right(out, i), 0.5f) << i;
    }
    EXPECT_TRUE(source->isPlaying());
    out = rig.Render(1);
    EXPECT_EQ(Left(out, 0), 0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(FirstSounding(rig.Render(1000)), -1);

    // The voice keeps its clip and plays it again.
    source->Play();
    EXPECT_EQ(Left(rig.Render(1), 0), 0.5f);
}

TEST_F(AudioVoice, LoopRepeatsUntilLoopIsTurnedOff) {
    auto source = rig.Source(RampClip(100));
    source->SetLoop(true);
    source->Play();
    auto out = rig.Render(250);
    // The ramp's top end goes through the master's soft limiter.
    for (size_t i = 0; i < 250; ++i) {
        ASSERT_FLOAT_EQ(Left(out, i), engine::AudioMath::SoftLimit(static_cast<float>(i % 100) / 100)) << i;
    }
    EXPECT_TRUE(source->isPlaying());

    source->SetLoop(false);  // position 50 of the third pass: 50 frames are left
    out = rig.Render(100);
    EXPECT_EQ(LastSounding(out), 49);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioVoice, DelayedStartBeginsOnTheExactSampleAndCountsAsPlaying) {
    rig.Render(333);  // the delay counts from the mixer time of the call, not from zero
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 4800));
    source->PlayDelayed(0.25f);  // 12000 frames
    EXPECT_TRUE(source->isPlaying());
    auto out = rig.Render(20000);
    EXPECT_EQ(FirstSounding(out), 12000);
    EXPECT_EQ(Left(out, 12000), 0.5f);  // a fresh start has no fade-in
    EXPECT_EQ(LastSounding(out), 12000 + 4799);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioVoice, StartOffsetSkipsIntoTheClipOnce) {
    auto source = rig.Source(RampClip(4800));
    source->SetTime(0.05f);  // frame 2400
    EXPECT_FLOAT_EQ(source->time(), 0.05f);
    source->Play();
    auto out = rig.Render(3000);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.5f);
    EXPECT_EQ(LastSounding(out), 2399);
    EXPECT_FALSE(source->isPlaying());

    source->Play();  // the offset was used up: the next play starts at 0
    EXPECT_EQ(FirstSounding(rig.Render(10)), 1);

    source->Stop();
    rig.Render(rig.Ramp());
    source->SetTime(1.0f);  // past the end of a 0.1 s clip: it ends at once
    source->Play();
    EXPECT_EQ(FirstSounding(rig.Render(10)), -1);
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(true);
    source->SetTime(0.125f);  // a looping clip wraps: 6000 frames is frame 1200
    source->Play();
    EXPECT_FLOAT_EQ(Left(rig.Render(1), 0), 0.25f);
}

TEST_F(AudioVoice, SeekWhilePlayingCrossfadesInsteadOfJumping) {
    auto source = rig.Source(RampClip(4800));
    source->Play();
    auto before = rig.Render(1000);
    source->SetTime(0.05f);  // from frame 1000 (0.21) to frame 2400 (0.5)
    EXPECT_FLOAT_EQ(source->time(), 0.05f);
    auto out = rig.Render(rig.Ramp() + 1);
    EXPECT_LT(audiotest::LargestStep(out, Left(before, 999)), 0.01f);  // a cut would step by 0.29
    EXPECT_FLOAT_EQ(Left(out, static_cast<size_t>(rig.Ramp())), (2400.0f + rig.Ramp()) / 4800);
}

struct PitchCase {
    float pitch;
    int clipRate;
    long frames;  // output frames the 4800-frame clip lasts at 48 kHz
};

class AudioPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(AudioPitch, ResamplingSetsTheDuration) {
    const PitchCase c = GetParam();
    MixerRig rig;
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 4800, c.clipRate));
    source->SetPitch(c.pitch);
    source->Play();
    auto out = rig.Render(static_cast<int>(c.frames) - 1);
    EXPECT_TRUE(source->isPlaying());
    out = rig.Render(1);
    EXPECT_NE(Left(out, 0), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioPitch,
                         ::testing::Values(PitchCase{1.0f, 48000, 4800}, PitchCase{2.0f, 48000, 2400},
                                           PitchCase{0.5f, 48000, 9600}, PitchCase{1.0f, 24000, 9600},
                                           PitchCase{2.0f, 24000, 4800}, PitchCase{1.0f, 96000, 2400}),
                         [](const ::testing::TestParamInfo<PitchCase>& info) {
                             return "Pitch" + std::to_string(static_cast<int>(info.param.pitch * 10)) + "At" +
                                    std::to_string(info.param.clipRate) + "Hz";
                         });

TEST_F(AudioVoice, PitchReadsBetweenSamplesByLinearInterpolation) {
    auto fast = rig.Source(RampClip(4800));
    fast->SetPitch(2.0f);
    fast->Play();
    auto out = rig.Render(4);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Left(out, i), 2.0f * i / 4800) << i;
    fast->Stop();
    rig.Render(rig.Ramp());

    auto slow = rig.Source(RampClip(4800));
    slow->SetPitch(0.5f);
    slow->Play();
    out = rig.Render(4);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Left(out, i), 0.5f * i / 4800) << i;
}

TEST_F(AudioVoice, EveryStepFollowsTheRampAcrossWholeBlocks) {
    // Long renders go through the block loops (fixed-point positions, several
    // frames a pass), from the smallest steps to the largest: each frame must
    // read where exact arithmetic says, within interpolation rounding.
    struct Case {
        float pitch;
        int clipRate;
    };
    for (const Case c : {Case{0.01f, 8000}, Case{0.37f, 48000}, Case{0.75f, 44100}, Case{1.0f, 48000},
                         Case{1.013f, 48000}, Case{2.5f, 96000}, Case{4.0f, 192000}, Case{4.0f, 384000}}) {
        MixerRig local;
        const int clipFrames = 96000;
        auto source = local.Source(RampClip(clipFrames, c.clipRate));
        source->SetPitch(c.pitch);
        source->SetVolume(0.5f);  // below the limiter's knee
        source->Play();
        const double step = static_cast<double>(c.pitch) * c.clipRate / 48000;
        const int frames = std::min(20000, static_cast<int>(clipFrames / step) - 2);
        auto out = local.Render(frames);
        for (int i = local.Ramp(); i < frames; ++i) {
            const double expected = 0.5 * (step * i) / clipFrames;
            ASSERT_NEAR(Left(out, static_cast<size_t>(i)), expected, 2e-5)
                << "pitch " << c.pitch << " at " << c.clipRate << " Hz, frame " << i;
        }
    }
}

struct PanCase {
    float pan;
    float left;
    float right;
};

TEST_F(AudioVoice, PanKeepsTheCentreAtFullLevelAndLowersTheFarSide) {
    for (const PanCase c :
         {PanCase{0.0f, 1.0f, 1.0f}, PanCase{-1.0f, 1.0f, 0.0f}, PanCase{1.0f, 0.0f, 1.0f},
          PanCase{0.5f, 0.5f, 1.0f}, PanCase{-0.25f, 1.0f, 0.75f}, PanCase{7.0f, 0.0f, 1.0f}}) {
        MixerRig local;
        auto source = local.Source(audiotest::ConstantClip(0.5f, 4800));
        source->SetPanStereo(c.pan);
        source->Play();
        auto out = local.Render(1);
        EXPECT_FLOAT_EQ(Left(out, 0), 0.5f * c.left) << c.pan;
        EXPECT_FLOAT_EQ(Right(out, 0), 0.5f * c.right) << c.pan;
    }
}

TEST_F(AudioVoice, StereoClipKeepsItsSidesAndPansAsABalance) {
    auto clip = engine::AudioClip::Create("stereo", {0.2f, 0.4f, 0.2f, 0.4f}, 2, 48000);
    auto source = rig.Source(clip);
    source->SetLoop(true);
    source->Play();
    auto out = rig.Render(1);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.2f);
    EXPECT_FLOAT_EQ(Right(out, 0), 0.4f);
    source->SetPanStereo(1.0f);
    out = rig.Render(rig.Ramp() + 1);
    EXPECT_FLOAT_EQ(Left(out, static_cast<size_t>(rig.Ramp())), 0.0f);
    EXPECT_FLOAT_EQ(Right(out, static_cast<size_t>(rig.Ramp())), 0.4f);
}

TEST_F(AudioVoice, PositionalVoiceFadesWithDistanceAndPansTowardsItsSide) {
    struct Case {
        engine::AudioPosition at;
        float left;
        float right;
    };
    // Min distance 1, max 11: at 6 the gain is 0.5.
    for (const Case c :
         {Case{{6, 0, 0}, 0.0f, 0.5f}, Case{{-6, 0, 0}, 0.5f, 0.0f}, Case{{0, 6, 0}, 0.5f, 0.5f},
          Case{{0.5f, 0, 0}, 0.5f, 1.0f}, Case{{0, 0, 0}, 1.0f, 1.0f}, Case{{0, 20, 0}, 0, 0}}) {
        MixerRig local;
        auto source = local.Source(audiotest::ConstantClip(1.0f, 4800));
        source->SetSpatialBlend(1.0f);
        source->SetMinDistance(1.0f);
        source->SetMaxDistance(11.0f);
        source->SetPosition(c.at);
        source->Play();
        auto out = local.Render(1);
        EXPECT_NEAR(Left(out, 0), engine::AudioMath::SoftLimit(c.left), 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(Right(out, 0), engine::AudioMath::SoftLimit(c.right), 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_TRUE(source->isPlaying());  // out of range is silent, not stopped
    }

    // Hearing is relative to the listener, and a 2D voice ignores position.
    auto positional = rig.Source(audiotest::ConstantClip(1.0f, 48000));
    positional->SetSpatialBlend(1.0f);
    positional->SetMaxDistance(11.0f);
    positional->SetPosition({16, 0, 0});
    rig.mixer.SetListenerPosition({10, 0, 0});
    positional->Play();
    auto out = rig.Render(1);
    EXPECT_NEAR(Right(out, 0), 0.5f, 1e-5f);
    positional->SetSpatialBlend(0.0f);
    out = rig.Render(rig.Ramp() + 1);
    EXPECT_FLOAT_EQ(Left(out, static_cast<size_t>(rig.Ramp())), engine::AudioMath::SoftLimit(1.0f));
    EXPECT_LT(audiotest::LargestStep(out), 1.01f / rig.Ramp());  // the level glides, no zipper
}

TEST_F(AudioVoice, LoudMixesRoundOffBelowFullScaleInsteadOfClipping) {
    // Three voices at 0.6 sum to 1.8: far past full scale.
    std::vector<std::shared_ptr<engine::AudioSource>> voices;
    for (int i = 0; i < 3; ++i) {
        voices.push_back(rig.Source(audiotest::ConstantClip(0.6f, 4800)));
        voices.back()->Play();
    }
    auto out = rig.Render(100);
    EXPECT_LT(Left(out, 50), 1.0f);
    EXPECT_GT(Left(out, 50), 0.95f);
    // Quiet mixes pass untouched, and the curve rises smoothly through the knee.
    float last = 0.0f;
    for (float x = 0.0f; x <= 4.0f; x += 0.01f) {
        const float y = engine::AudioMath::SoftLimit(x);
        if (x <= engine::AudioMath::kSoftLimitKnee) {
            ASSERT_EQ(y, x);
        }
        ASSERT_GE(y, last) << x;
        ASSERT_LT(y - last, 0.0101f) << x;  // slope never above 1: no kink upwards
        ASSERT_LT(y, 1.0f);
        ASSERT_EQ(engine::AudioMath::SoftLimit(-x), -y);
        last = y;
    }
}

TEST_F(AudioVoice, LevelsSetBeforeTheFirstFrameApplyAtOnce) {
    // Music starts quiet and fades in: a volume set right after Play must not
    // be reached by a ramp down from full level (an audible pop at every start).
    rig.mixer.SetFloat("BGMVolume", -6.0f);  // nothing rendered yet: set, not ramped
    auto music = rig.Source(audiotest::ConstantClip(0.5f, 48000));
    music->SetOutputGroup(rig.mixer.FindGroup("BGM"));
    music->Play();
    music->SetVolume(0.1f);
    auto out = rig.Render(rig.Ramp() * 2);
    const float level = 0.5f * 0.1f * engine::AudioMath::DecibelToGain(-6.0f);
    EXPECT_NEAR(Left(out, 0), level, 1e-6f);
    EXPECT_NEAR(Left(out, static_cast<size_t>(rig.Ramp())), level, 1e-6f);

    // Once it sounds, a change glides over the ramp instead of stepping.
    music->SetVolume(1.0f);
    out = rig.Render(rig.Ramp() + 1);
    EXPECT_LT(Left(out, 0), 0.5f * engine::AudioMath::DecibelToGain(-6.0f));
    EXPECT_NEAR(Left(out, static_cast<size_t>(rig.Ramp())), 0.5f * engine::AudioMath::DecibelToGain(-6.0f),
                1e-6f);
}

TEST_F(AudioVoice, StopReleasesWithoutAClickAndEndsAtOnce) {
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 480));
    source->SetLoop(true);
    source->Play();
    rig.Render(1000);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    auto out = rig.Render(2000);
    const auto ramp = static_cast<long>(rig.Ramp());
    EXPECT_LE(audiotest::LargestStep(out, 0.5f), 0.5f / ramp * 1.001f);  // not the 0.5 jump of a cut
    EXPECT_GT(Left(out, 0), 0.49f);
    EXPECT_EQ(LastSounding(out), ramp - 2);  // the ramp's last frame is exactly 0
    EXPECT_EQ(Left(out, static_cast<size_t>(ramp - 1)), 0.0f);

    source->Stop();  // harmless when stopped
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioVoice, ReleasingTheLastReferenceFadesOutAndLeavesTheMixer) {
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 48000));
    source->Play();
    rig.Render(100);
    EXPECT_EQ(rig.mixer.sourceCount(), 1);
    source.reset();
    EXPECT_EQ(rig.mixer.sourceCount(), 0);
    auto out = rig.Render(1000);
    EXPECT_LE(audiotest::LargestStep(out, 0.5f), 0.5f / rig.Ramp() * 1.001f);
    EXPECT_EQ(LastSounding(out), rig.Ramp() - 2);
}

TEST_F(AudioVoice, PauseHoldsThePlaceAndUnPauseGlidesBackIn) {
    auto source = rig.Source(RampClip(4800));
    source->Play();
    rig.Render(1000);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    auto out = rig.Render(5000);
    EXPECT_EQ(LastSounding(out), rig.Ramp() - 2);  // the pause fades out too
    EXPECT_FLOAT_EQ(source->time(), 1000.0f / 48000);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    out = rig.Render(rig.Ramp() + 1);
    EXPECT_LT(Left(out, 0), 1001.0f / 4800 / 10);  // starts near silence
    EXPECT_FLOAT_EQ(Left(out, static_cast<size_t>(rig.Ramp())), (1000.0f + rig.Ramp()) / 4800);
    rig.Render(4800 - 1000 - rig.Ramp() - 2);
    EXPECT_TRUE(source->isPlaying());
    rig.Render(1);
    EXPECT_FALSE(source->isPlaying());

    source->UnPause();  // harmless when not paused
    source->Pause();    // harmless when stopped
    EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioVoice, PauseDuringTheDelayHoldsTheDelay) {
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 4800));
    source->PlayDelayed(0.1f);  // 4800 frames
    rig.Render(2400);
    source->Pause();
    EXPECT_EQ(FirstSounding(rig.Render(10000)), -1);
    source->UnPause();
    auto out = rig.Render(3000);
    EXPECT_EQ(FirstSounding(out), 2400);
    EXPECT_EQ(Left(out, 2400), 0.5f);
}

TEST_F(AudioVoice, OutputPauseFadesOutAndHoldsVoicesDelaysAndTime) {
    auto ramp = rig.Source(RampClip(48000));
    ramp->Play();
    auto delayed = rig.Source(audiotest::ConstantClip(0.25f, 4800));
    delayed->PlayDelayed(0.05f);  // 2400 frames from now
    rig.Render(1000);

    rig.output.SetPaused(true);
    EXPECT_TRUE(rig.output.isPaused());
    const auto fade = static_cast<long>(rig.Ramp());
    auto out = rig.Render(20000);
    EXPECT_EQ(LastSounding(out), fade - 2);
    EXPECT_EQ(rig.mixer.timeSamples(), 1000 + fade);  // time ran through the fade, then stood still
    EXPECT_TRUE(ramp->isPlaying());                   // the voices are held, not paused or ended
    EXPECT_TRUE(delayed->isPlaying());

    rig.output.SetPaused(false);
    out = rig.Render(3000);
    EXPECT_LT(Left(out, 0), 0.01f);
    // The ramp clip carries on from where the fade left it, and the delay from where it stood.
    const float rampValue = static_cast<float>(1000 + fade + fade) / 48000;
    EXPECT_FLOAT_EQ(Left(out, static_cast<size_t>(fade)), rampValue);
    const size_t delayedStart = static_cast<size_t>(2400 - 1000 - fade);
    EXPECT_NEAR(Left(out, delayedStart) - Left(out, delayedStart - 1), 0.25f, 1e-4f);
}

TEST_F(AudioVoice, PlayWithoutAClipWarnsAndChangingTheClipStops) {
    engine::LogCapture log;
    auto source = rig.Source(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("without a clip"));

    source->SetClip(audiotest::ConstantClip(0.5f, 4800));
    source->SetLoop(true);
    source->Play();
    rig.Render(10);
    source->SetClip(audiotest::ConstantClip(0.25f, 4800));
    EXPECT_FALSE(source->isPlaying());
    auto out = rig.Render(1000);
    EXPECT_EQ(LastSounding(out), rig.Ramp() - 2);
}

TEST_F(AudioVoice, SettersClampAndIgnoreNaN) {
    auto source = rig.Source(nullptr);
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(NAN);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetPitch(0.0f);
    EXPECT_GT(source->pitch(), 0.0f);  // a voice that never moves would never end
    source->SetPanStereo(-5.0f);
    EXPECT_EQ(source->panStereo(), -1.0f);
    source->SetMinDistance(5.0f);
    source->SetMaxDistance(2.0f);
    EXPECT_GT(source->maxDistance(), source->minDistance());
    source->SetPriority(1000);
    EXPECT_EQ(source->priority(), 256);
}

}  // namespace
