// The synthesiser's sounds: levels with headroom and no clipping, quiet ends,
// a music loop that joins without a seam, and WAV and Ogg Vorbis files our
// decoders read back.
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"
#include "tools/SoundSynth/Effects.h"
#include "tools/SoundSynth/Music.h"
#include "tools/SoundSynth/OggWriter.h"
#include "tools/SoundSynth/WavWriter.h"

namespace {

using SoundSynth::Buffer;

// Synthesised on the first call and then shared by the three music tests, since making the whole
// piece is slow work to repeat. It is const, so one test can't alter what another reads.
const Buffer& Music() {
    static const Buffer music = SoundSynth::BackgroundMusic();
    return music;
}

// The largest jump between two neighbouring samples, used as the yardstick for clicks and for the
// loop's seam. For 0, 0.3, 0.1 it is 0.3; a buffer of fewer than two samples gives 0.
float LargestStep(const Buffer& b) {
    float largest = 0;
    for (size_t i = 1; i < b.size(); ++i) largest = std::max(largest, std::fabs(b[i] - b[i - 1]));
    return largest;
}

TEST(SoundSynthTest, EffectsHaveHeadroomAndQuietEnds) {
    for (const auto& sound : SoundSynth::AllSounds()) {
        // The music is a loop with its own length and level limits, so it is tested separately
        // below.
        if (sound.name == "BGM") continue;
        SCOPED_TRACE(sound.name);
        const Buffer b = sound.make();
        ASSERT_FALSE(b.empty());
        // One channel, so twice the sample rate is two seconds.
        EXPECT_LE(b.size(), static_cast<size_t>(2 * SoundSynth::kSampleRate)) << "effects are short";
        // Checked before the levels, because a NaN can slip through a running maximum unnoticed.
        for (float v : b) ASSERT_TRUE(std::isfinite(v));
        const float peak = SoundSynth::Peak(b);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.7f) << "room left for several at once";
        EXPECT_LT(std::fabs(b.front()), 0.01f) << "no click at the start";
        EXPECT_LT(std::fabs(b.back()), 0.01f) << "no click at the end";
        // Compares floats exactly, so a sound may not depend on unseeded randomness or on state
        // left by an earlier call.
        EXPECT_EQ(sound.make(), b) << "the same samples every build";
    }
}

TEST(SoundSynthTest, TheMusicIsAGentleSeamlessLoop) {
    const Buffer& music = Music();
    const float seconds = static_cast<float>(music.size()) / SoundSynth::kSampleRate;
    EXPECT_NEAR(seconds, SoundSynth::MusicLength(), 0.001f);
    EXPECT_GE(seconds, 30.0f);
    EXPECT_LE(seconds, 60.0f);
    // The small allowance absorbs float rounding in a peak that sits right at 0.45.
    EXPECT_LE(SoundSynth::Peak(music), 0.45f + 1e-6f);
    // The sum runs over at least thirty seconds of samples, so it is kept in double. Dividing by
    // the count and taking the root gives the average level, which the peak alone doesn't show.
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
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), SoundSynth::kSampleRate);
    ASSERT_EQ(clip->frames(), static_cast<int64_t>(b.size()));
    // Allows one 16-bit step, 1/32767 or about 0.00003, plus float rounding. Being an assertion,
    // it stops at the first bad sample and doesn't print thousands.
    for (size_t i = 0; i < b.size(); ++i) ASSERT_NEAR(clip->samples()[i], b[i], 1.0f / 32767 + 1e-6f) << i;
}

// Takes a span so that it serves both a Buffer and a clip's samples. It divides by the length, so
// it needs at least one sample.
double Rms(std::span<const float> b) {
    double energy = 0;
    for (float v : b) energy += static_cast<double>(v) * v;
    return std::sqrt(energy / static_cast<double>(b.size()));
}

TEST(SoundSynthTest, CompressedEffectsDecodeWholeWithTheirLevelsAndNoNewClicks) {
    for (const auto& sound : SoundSynth::AllSounds()) {
        if (sound.name == "BGM") continue;
        SCOPED_TRACE(sound.name);
        const Buffer b = sound.make();
        // Each effect carries its own encoding quality, so the limits below hold for the settings
        // listed with the sounds.
        const std::vector<uint8_t> bytes = SoundSynth::EncodeOgg(b, sound.quality);
        ASSERT_FALSE(bytes.empty());
        // 16-bit PCM takes two bytes per sample, which makes 2 * b.size() its size without a
        // header.
        EXPECT_LT(bytes.size(), 2 * b.size()) << "smaller than the 16-bit PCM";
        EXPECT_EQ(SoundSynth::EncodeOgg(b, sound.quality), bytes) << "the same bytes every build";
        auto clip = engine::DecodeAudioClip(bytes, sound.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->isStreamed()) << "decoded at load: nothing left to decode when it plays";
        ASSERT_EQ(clip->frames(), static_cast<int64_t>(b.size())) << "sample-exact length";
        const std::span<const float> d = clip->samples();
        const Buffer decoded(d.begin(), d.end());
        const float peak = SoundSynth::Peak(b);
        // 20 * log10 of a ratio of amplitudes is a difference in decibels: 0.6 dB either way
        // allows about 7 percent, and the 0.5 dB below about 6 percent.
        EXPECT_NEAR(20 * std::log10(SoundSynth::Peak(decoded) / peak), 0.0, 0.6) << "peak within 0.6 dB";
        EXPECT_NEAR(20 * std::log10(Rms(d) / Rms(b)), 0.0, 0.5) << "level within 0.5 dB";
        EXPECT_LE(SoundSynth::Peak(decoded), 0.75f) << "no clipping, headroom kept";
        // The mean of all samples. A waveform centred on zero averages close to 0, and a shift of
        // the whole wave would show here even with the peak unchanged.
        double dc = 0;
        for (float v : d) dc += v;
        EXPECT_LT(std::fabs(dc / static_cast<double>(d.size())), 1e-3) << "no DC offset";
        // Measured against the effect's own largest step, so a sharp sound may keep its edges
        // while an added jump still fails.
        EXPECT_LE(LargestStep(decoded), 1.3f * LargestStep(b)) << "no pop the coding adds";
        // Twice the 0.01 allowed to the uncompressed sound, since lossy coding moves the end
        // samples a little.
        EXPECT_LT(std::fabs(decoded.front()), 0.02f) << "no click at the start";
        EXPECT_LT(std::fabs(decoded.back()), 0.02f) << "no click at the end";
    }
}

TEST(SoundSynthTest, TheCompressedMusicDecodesWholeAndStillLoopsSmoothly) {
    const Buffer& music = Music();
    const std::vector<uint8_t> bytes = SoundSynth::EncodeOgg(music);
    ASSERT_FALSE(bytes.empty());
    // Two bytes per sample divided by eight. For 1,000,000 samples the PCM takes 2,000,000 bytes
    // and the Ogg stream must stay under 250,000.
    EXPECT_LT(bytes.size(), music.size() * 2 / 8) << "well under an eighth of the 16-bit PCM";
    EXPECT_EQ(SoundSynth::EncodeOgg(music), bytes) << "the same bytes every build";
    auto clip = engine::DecodeAudioClip(bytes, "BGM");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), SoundSynth::kSampleRate);
    ASSERT_EQ(clip->frames(), static_cast<int64_t>(music.size()))
        << "sample-exact length: the loop keeps its beat";
    // Streamed: only its first frames are kept decoded.
    ASSERT_TRUE(clip->isStreamed());
    // samples() of a streamed clip holds only its beginning, so the comparison with the source
    // below needs a second, whole decode.
    EXPECT_LT(clip->samples().size(), 8192u);
    auto whole = engine::OggFile::Decode(bytes, "BGM", engine::OggFile::kMaxSeconds);
    ASSERT_NE(whole, nullptr);
    ASSERT_FALSE(whole->isStreamed());
    const auto decoded = whole->samples();
    // error sums the squared differences and energy the squared source samples. Their ratio must
    // stay below 1/100, which is -20 dB.
    double error = 0;
    double energy = 0;
    for (size_t i = 0; i < music.size(); ++i) {
        error += (decoded[i] - music[i]) * (decoded[i] - music[i]);
        energy += music[i] * music[i];
    }
    EXPECT_LT(10 * std::log10(error / energy), -20.0) << "at least 20 dB signal to coding noise";
    // Lossy coding must not open a seam where the loop joins.
    Buffer copy(decoded.begin(), decoded.end());
    // The same rule as for the uncompressed loop: the jump from the last sample to the first may
    // not exceed the largest jump inside.
    EXPECT_LE(std::fabs(copy.front() - copy.back()), LargestStep(copy));
}

TEST(SoundSynthTest, TheStreamedMusicReadsTheSameSamplesAsTheWholeDecodeWhereverItIsRead) {
    const std::vector<uint8_t> bytes = SoundSynth::EncodeOgg(Music());
    // Two clips from the same bytes. The whole decode is the reference for each read from the
    // streamed one.
    auto streamed = engine::DecodeAudioClip(bytes, "BGM");
    auto whole = engine::OggFile::Decode(bytes, "BGM", engine::OggFile::kMaxSeconds);
    ASSERT_TRUE(streamed && whole);
    ASSERT_TRUE(streamed->isStreamed());
    const int64_t frames = whole->frames();
    ASSERT_EQ(streamed->frames(), frames);
    // Reads as playback makes them: on through the window, twice round the loop
    // (back to the start, on past the kept first frames), then seeks back and
    // forth and reads of one frame and of the widest span.
    struct Read {
        int64_t first;
        int64_t count;
    };
    std::vector<Read> reads;
    // Reads start 513 frames apart but take 514, so neighbours share one frame: 0 to 513, then 513
    // to 1026. The minimum trims the last read of a lap at the end of the clip.
    for (int lap = 0; lap < 2; ++lap)
        for (int64_t at = 0; at < frames; at += 513)
            reads.push_back({at, std::min<int64_t>(514, frames - at)});
    // Jumps forward and back, with one step of a single frame backwards from frames / 3. The read
    // at frames - 3 is trimmed to three frames.
    for (int64_t at : {frames / 2, int64_t{5000}, frames - 3, int64_t{0}, frames / 3, frames / 3 - 1})
        reads.push_back({at, std::min<int64_t>(700, frames - at)});
    reads.push_back({frames - 1, 1});
    // The widest reads, one starting just after the first frame and the next ending exactly on the
    // last.
    reads.push_back({1, engine::AudioClip::kWindowFrames});
    reads.push_back({frames - engine::AudioClip::kWindowFrames, engine::AudioClip::kWindowFrames});
    // Capturing starts after both decodes, so only what the reads log can fail the last check.
    engine::LogCapture log;
    for (const Read& r : reads) {
        // Each result is compared in full before the next Frames call, so the test doesn't rely on
        // an earlier pointer staying valid.
        const float* got = streamed->Frames(r.first, r.count);
        const float* want = whole->samples().data() + r.first;
        for (int64_t i = 0; i < r.count; ++i)
            ASSERT_EQ(got[i], want[i]) << "frame " << r.first + i << " of a read from " << r.first;
    }
    EXPECT_FALSE(log.Contains("[Audio]")) << "no warning on the way";
}

TEST(SoundSynthTest, DamagedOggStreamsAreRefusedWithALogLine) {
    std::vector<uint8_t> bytes = SoundSynth::EncodeOgg(SoundSynth::FishGain1());
    // Guards the slice below: taking the first 60 bytes needs a stream at least that long.
    ASSERT_GT(bytes.size(), 200u);
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    std::vector<uint8_t> headerOnly(bytes.begin(), bytes.begin() + 60);
    // Begins with OggS, the mark of an Ogg page, so telling the format by its first bytes isn't
    // enough to refuse it.
    std::vector<uint8_t> garbage = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const Case& c : {Case{"header only", headerOnly}, Case{"garbage after the magic", garbage}}) {
        // A fresh capture for each case, so the line logged for the first can't satisfy the
        // second.
        engine::LogCapture log;
        EXPECT_EQ(engine::DecodeAudioClip(c.data, "bad.ogg"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("bad.ogg")) << c.what;
    }
    // A stream cut short keeps what decoded, or is refused: never a crash.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    auto clip = engine::DecodeAudioClip(cut, "cut.ogg");
    // Either result is accepted, but a clip from half the bytes must be shorter than the full
    // sound.
    if (clip) {
        EXPECT_LT(clip->frames(), static_cast<int64_t>(SoundSynth::FishGain1().size()));
    }
}

}  // namespace
