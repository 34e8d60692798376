// The synthesiser's sounds: levels with headroom and no clipping, quiet ends,
// a music loop that joins without a seam, and WAV files our decoder reads back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/WavFile.h"
#include "tools/SoundSynth/Effects.h"
#include "tools/SoundSynth/Music.h"
#include "tools/SoundSynth/WavWriter.h"

namespace {

using SoundSynth::Buffer;

const Buffer& Music() {
    static const Buffer music = SoundSynth::BackgroundMusic();
    return music;
}

float LargestStep(const Buffer& b) {
    float largest = 0;
    for (size_t i = 1; i < b.size(); ++i) largest = std::max(largest, std::fabs(b[i] - b[i - 1]));
    return largest;
}

TEST(SoundSynthTest, EffectsHaveHeadroomAndQuietEnds) {
    for (const auto& sound : SoundSynth::AllSounds()) {
        if (sound.name == "BGM") continue;
        SCOPED_TRACE(sound.name);
        const Buffer b = sound.make();
        ASSERT_FALSE(b.empty());
        EXPECT_LE(b.size(), static_cast<size_t>(2 * SoundSynth::kSampleRate)) << "effects are short";
        for (float v : b) ASSERT_TRUE(std::isfinite(v));
        const float peak = SoundSynth::Peak(b);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.7f) << "room left for several at once";
        EXPECT_LT(std::fabs(b.front()), 0.01f) << "no click at the start";
        EXPECT_LT(std::fabs(b.back()), 0.01f) << "no click at the end";
        EXPECT_EQ(sound.make(), b) << "the same samples every build";
    }
}

TEST(SoundSynthTest, TheMusicIsAGentleSeamlessLoop) {
    const Buffer& music = Music();
    const float seconds = static_cast<float>(music.size()) / SoundSynth::kSampleRate;
    EXPECT_NEAR(seconds, SoundSynth::MusicLength(), 0.001f);
    EXPECT_GE(seconds, 30.0f);
    EXPECT_LE(seconds, 60.0f);
    EXPECT_LE(SoundSynth::Peak(music), 0.45f + 1e-6f);
    double energy = 0;
    for (float v : music) energy += v * v;
    const double rms = std::sqrt(energy / static_cast<double>(music.size()));
    EXPECT_GT(rms, 0.05) << "not silent";
    EXPECT_LT(rms, 0.2) << "soft";
    // The end leads into the start as smoothly as any two neighbours inside.
    EXPECT_LE(std::fabs(music.front() - music.back()), LargestStep(music));
}

TEST(SoundSynthTest, WavFilesDecodeBackToTheSamples) {
    const Buffer b = SoundSynth::FishGain1();
    const std::vector<uint8_t> bytes = SoundSynth::EncodeWav16(b);
    auto clip = engine::WavFile::Decode(bytes, "FishGain1");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), SoundSynth::kSampleRate);
    ASSERT_EQ(clip->Frames(), static_cast<int64_t>(b.size()));
    for (size_t i = 0; i < b.size(); ++i) ASSERT_NEAR(clip->Samples()[i], b[i], 1.0f / 32767 + 1e-6f) << i;
}

}  // namespace
