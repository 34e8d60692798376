/*
 * Checks how decibel parameters become gain on a tree of mixer groups and reach the samples of a
 * voice. SetFloat clamps a level to between -80 and 20 dB, and the gains from the voice's group up
 * to Master multiply. Once a voice sounds, a new level is reached over rig.Ramp() frames, so tests
 * render that far before they compare. Groups are looked up by exact name, and a voice without one
 * plays into Master.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/AudioTestSupport.h"
#include "engine/audio/AudioMath.h"
#include "engine/log/Log.h"

using audiotest::Left;
using audiotest::MixerRig;
using audiotest::Right;

namespace {

// Gain is 10^(dB / 20), so -20 dB gives 0.1. The ends are special: -80 dB and below is silence,
// NaN is silence too, and 60 dB is held at 20 dB, which is a gain of 10 instead of 1000.
TEST(AudioMath, DecibelsMapToAmplitude) {
    struct Case {
        float dB;
        float gain;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{6.0206f, 2.0f},
                         Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}, Case{NAN, 0.0f}, Case{60.0f, 10.0f}}) {
        EXPECT_NEAR(engine::AudioMath::DecibelToGain(c.dB), c.gain, 1e-4f) << c.dB;
    }
    EXPECT_NEAR(engine::AudioMath::GainToDecibel(0.5f), -6.0206f, 1e-3f);
    // The logarithm of zero is minus infinity, so silence maps to the -80 dB floor instead.
    EXPECT_EQ(engine::AudioMath::GainToDecibel(0.0f), -80.0f);
}

TEST(AudioMixerGroups, StartWithMasterOverBgmAndSfx) {
    engine::AudioMixer mixer;
    EXPECT_EQ(mixer.GroupName(mixer.master()), "Master");
    EXPECT_EQ(mixer.GroupName(mixer.FindGroup("BGM")), "BGM");
    EXPECT_EQ(mixer.GroupName(mixer.FindGroup("SFX")), "SFX");
    EXPECT_FALSE(mixer.FindGroup("None"));
    EXPECT_FALSE(mixer.FindGroup("sfx"));
    float value = 123.0f;
    for (const char* name : {"MasterVolume", "BGMVolume", "SFXVolume"}) {
        ASSERT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
    // Set again because the loop above left 0 in it. The odd value shows that a failed GetFloat
    // does not touch its output argument.
    value = 123.0f;
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume", value));
    EXPECT_EQ(value, 123.0f);
    EXPECT_FALSE(mixer.SetFloat("VoiceVolume", -3.0f));

    // A group handle of another mixer means nothing here.
    engine::AudioMixer other;
    EXPECT_EQ(mixer.GroupName(other.FindGroup("SFX")), "");
}

struct LevelCase {
    const char* voiceGroup;  // nullptr: no group
    const char* parameter;
    float dB;
    float gain;  // expected output / clip level once the ramp has run
};

class AudioGroupLevel : public ::testing::TestWithParam<LevelCase> {};

// Each case changes one parameter while a voice sounds, then checks the stored value, the
// smoothness of the change and the final level.
TEST_P(AudioGroupLevel, ParameterScalesTheVoicesUnderItsGroup) {
    const LevelCase c = GetParam();
    MixerRig rig;
    engine::LogCapture log;
    // The clip is quiet on purpose: the loudest case doubles 0.25 to 0.5, which must pass the
    // master's soft limiter unchanged for the expected gain to hold.
    auto source = rig.Source(audiotest::ConstantClip(0.25f, 48000), c.voiceGroup);
    source->Play();
    rig.Render(1);  // sounding at 0.25 (a level set before the first frame is not ramped)
    ASSERT_TRUE(rig.mixer.SetFloat(c.parameter, c.dB));
    float stored = 0.0f;
    ASSERT_TRUE(rig.mixer.GetFloat(c.parameter, stored));
    EXPECT_FLOAT_EQ(stored, std::max(c.dB, -80.0f));

    // For a gain of 0.5 the level falls by 0.125 in total, so one frame may move by 0.125 /
    // Ramp(). The bound adds 1 percent for rounding, and the tiny constant keeps it above zero
    // where the gain stays 1. The extra 10 frames leave room to read the settled level.
    auto out = rig.Render(rig.Ramp() + 10);
    // The change glides over the ramp instead of stepping.
    EXPECT_LE(audiotest::LargestStep(out, 0.25f),
              0.25f * std::fabs(1.0f - c.gain) / rig.Ramp() * 1.01f + 1e-7f);
    const auto settled = static_cast<size_t>(rig.Ramp()) + 5;
    EXPECT_NEAR(Left(out, settled), 0.25f * c.gain, 1e-5f);
    EXPECT_NEAR(Right(out, settled), 0.25f * c.gain, 1e-5f);
    // Silence has to be exactly zero; the tolerance above would accept a faint remainder.
    if (c.gain == 0.0f) {
        EXPECT_EQ(Left(out, settled), 0.0f);
    }
}

// Besides the plain levels, the cases cover routing: BGMVolume leaves an SFX voice alone,
// MasterVolume reaches both groups, and a voice with no group follows MasterVolume but not
// SFXVolume.
INSTANTIATE_TEST_SUITE_P(Cases, AudioGroupLevel,
                         ::testing::Values(LevelCase{"SFX", "SFXVolume", 0.0f, 1.0f},
                                           LevelCase{"SFX", "SFXVolume", -6.0206f, 0.5f},
                                           LevelCase{"SFX", "SFXVolume", -80.0f, 0.0f},
                                           LevelCase{"SFX", "SFXVolume", -120.0f, 0.0f},
                                           LevelCase{"SFX", "SFXVolume", 6.0206f, 2.0f},
                                           LevelCase{"SFX", "BGMVolume", -80.0f, 1.0f},
                                           LevelCase{"BGM", "BGMVolume", -6.0206f, 0.5f},
                                           LevelCase{"BGM", "MasterVolume", -80.0f, 0.0f},
                                           LevelCase{"SFX", "MasterVolume", -6.0206f, 0.5f},
                                           LevelCase{nullptr, "SFXVolume", -80.0f, 1.0f},
                                           LevelCase{nullptr, "MasterVolume", -80.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sign becomes a word and the level a whole number: -6.0206 dB on SFX
                             // gives SFX_SFXVolume_Minus602.
                             const int centiBel = static_cast<int>(std::lround(info.param.dB * 100));
                             return std::string(info.param.voiceGroup ? info.param.voiceGroup : "NoGroup") +
                                    "_" + info.param.parameter + (centiBel < 0 ? "_Minus" : "_Plus") +
                                    std::to_string(std::abs(centiBel));
                         });

TEST(AudioMixerGroups, GroupVolumesMultiplyDownTheTree) {
    MixerRig rig;
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 48000), "SFX");
    source->Play();
    rig.mixer.SetFloat("MasterVolume", -6.0206f);
    rig.mixer.SetFloat("SFXVolume", -6.0206f);
    auto out = rig.Render(rig.Ramp() + 1);
    // The clip's 0.5 is halved by SFX and again by Master: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(Left(out, static_cast<size_t>(rig.Ramp())), 0.125f, 1e-5f);

    // A nested group with its own exposed parameter.
    auto ui = rig.mixer.AddGroup("UI", rig.mixer.FindGroup("SFX"));
    EXPECT_TRUE(rig.mixer.ExposeVolume("UIVolume", ui));
    EXPECT_FALSE(rig.mixer.ExposeVolume("SFXVolume", ui));  // the name is taken
    source->SetOutputGroup(ui);
    rig.mixer.SetFloat("UIVolume", -80.0f);
    out = rig.Render(rig.Ramp() + 1);
    EXPECT_EQ(Left(out, static_cast<size_t>(rig.Ramp())), 0.0f);
    // Clearing puts UI back to a gain of 1. The level returns to 0.125 and not 0.5, because the
    // voice still passes through SFX and Master.
    EXPECT_TRUE(rig.mixer.ClearFloat("UIVolume"));
    out = rig.Render(rig.Ramp() + 1);
    EXPECT_NEAR(Left(out, static_cast<size_t>(rig.Ramp())), 0.125f, 1e-5f);
}

TEST(AudioMixerGroups, AVoiceWithNoGroupPlaysIntoMasterAndWarnsOncePerClip) {
    MixerRig rig;
    engine::LogCapture log;
    // Two clips with equal content are still two clips to the warning, which goes by clip: three
    // plays of the first one on two voices log one line, and the second adds its own.
    auto first = audiotest::ConstantClip(0.5f, 100);
    auto second = audiotest::ConstantClip(0.5f, 100);
    auto a = rig.Source(first, nullptr);
    auto b = rig.Source(first, nullptr);
    a->Play();
    b->Play();
    a->Play();
    EXPECT_EQ(log.Count("no mixer group"), 1);
    auto c = rig.Source(second, nullptr);
    c->Play();
    EXPECT_EQ(log.Count("no mixer group"), 2);
    auto routed = rig.Source(first, "Master");  // Master itself is a group: no warning
    routed->Play();
    EXPECT_EQ(log.Count("no mixer group"), 2);
}

TEST(AudioMixerGroups, ParametersIgnoreNaNAndClampBoosts) {
    engine::AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("BGMVolume", -6.0f));
    // NaN is refused and the earlier -6 dB stays, whereas a level that is too high is accepted and
    // lowered to 20 dB.
    EXPECT_FALSE(mixer.SetFloat("BGMVolume", NAN));
    float value = 0.0f;
    mixer.GetFloat("BGMVolume", value);
    EXPECT_EQ(value, -6.0f);
    mixer.SetFloat("BGMVolume", 99.0f);
    mixer.GetFloat("BGMVolume", value);
    EXPECT_EQ(value, 20.0f);
}

}  // namespace
