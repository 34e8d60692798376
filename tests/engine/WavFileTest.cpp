/*
 * Feeds hand-assembled WAV images to the decoder and checks the resulting clip or the logged
 * error. A WavBuilder collects format fields and chunks through chained calls, and Bytes() turns
 * them into a complete RIFF image. That image goes straight to WavFile::Decode with a name for the
 * log, or through a temporary file to WavFile::Load. Damaged inputs are made by leaving out the
 * format, adding odd chunks or changing bytes after the image is built. The last test also plays a
 * decoded clip through the mixer rig to check its length after a rate change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioTestSupport.h"
#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"

namespace {

// Writes WAV images byte by byte, so the decoder is checked against the file
// layout itself and not against a writer of ours.
class WavBuilder {
  public:
    // Only stores the fields; Bytes() writes them without checking, so a test can describe formats
    // the decoder must refuse.
    WavBuilder& Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
        _tag = tag;
        _channels = channels;
        _rate = rate;
        _bits = bits;
        return *this;
    }
    // A value other than 0 makes Bytes() write the extended fmt chunk, with this value as the
    // sub-format; the tag given to Format is then not written.
    WavBuilder& Extensible(uint16_t subFormat) {
        _extensibleSub = subFormat;
        return *this;
    }
    // Chunks are written in call order, after the generated fmt chunk. The id needs four
    // characters, as in "fmt " with its space, because AppendChunk copies exactly four.
    WavBuilder& Chunk(const char* id, std::vector<uint8_t> body) {
        _chunks.push_back({id, std::move(body)});
        return *this;
    }
    WavBuilder& Pcm16(std::initializer_list<int16_t> samples) {
        std::vector<uint8_t> body;
        // The cast keeps the two's complement bits: -32768 becomes 0x8000.
        for (int16_t s : samples) Put16(body, static_cast<uint16_t>(s));
        return Chunk("data", std::move(body));
    }
    WavBuilder& Float32(std::initializer_list<float> samples) {
        std::vector<uint8_t> body;
        for (float s : samples) {
            uint32_t raw;
            // Copies the bit pattern rather than converting the number, so a NaN also reaches the
            // file unchanged.
            std::memcpy(&raw, &s, sizeof raw);
            Put32(body, raw);
        }
        return Chunk("data", std::move(body));
    }
    // Drops the generated fmt chunk, either to have none or to supply a hand-made one through
    // Chunk.
    WavBuilder& WithoutFormat() {
        _writeFormat = false;
        return *this;
    }

    std::vector<uint8_t> Bytes() const {
        // The RIFF size counts everything after the size field, including "WAVE", so the body is
        // put together first and measured afterwards.
        std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
        if (_writeFormat) {
            std::vector<uint8_t> fmt;
            Put16(fmt, _extensibleSub ? uint16_t{0xFFFE} : _tag);
            Put16(fmt, _channels);
            Put32(fmt, _rate);
            // Bytes per second: 44100 Hz, 2 channels and 32 bits give 352800.
            Put32(fmt, _rate * _channels * _bits / 8u);
            // Block align, the bytes in one frame: 2 channels of 16 bits give 4.
            Put16(fmt, static_cast<uint16_t>(_channels * _bits / 8u));
            Put16(fmt, _bits);
            if (_extensibleSub) {
                // The size of the extension that follows: 2 + 4 + 2 + 14 = 22 bytes.
                Put16(fmt, 22);
                Put16(fmt, _bits);
                Put32(fmt, _channels == 2 ? 3u : 4u);
                Put16(fmt, _extensibleSub);
                for (uint8_t b :
                     {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
                    fmt.push_back(b);
            }
            AppendChunk(body, "fmt ", fmt);
        }
        for (const auto& [id, chunk] : _chunks) AppendChunk(body, id.c_str(), chunk);
        std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
        Put32(file, static_cast<uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }

  private:
    // push_back rather than insert of a list: g++ 12 warns falsely about the latter.
    static void Put16(std::vector<uint8_t>& b, uint16_t v) {
        // Shifting writes the low byte first whatever the host's byte order: 0x4000 becomes 00 40.
        for (int shift = 0; shift < 16; shift += 8) b.push_back(static_cast<uint8_t>(v >> shift));
    }
    static void Put32(std::vector<uint8_t>& b, uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<uint8_t>(v >> shift));
    }
    static void AppendChunk(std::vector<uint8_t>& b, const char* id, const std::vector<uint8_t>& chunk) {
        b.insert(b.end(), id, id + 4);
        // The size field leaves out the pad byte. A body of 5 bytes is stored with size 5 but
        // takes up 6, so the next chunk starts at an even offset.
        Put32(b, static_cast<uint32_t>(chunk.size()));
        b.insert(b.end(), chunk.begin(), chunk.end());
        if (chunk.size() % 2) b.push_back(0);
    }

    uint16_t _tag = 1;
    uint16_t _channels = 1;
    uint32_t _rate = 48000;
    uint16_t _bits = 16;
    // 0 stands for the plain fmt chunk without an extension.
    uint16_t _extensibleSub = 0;
    bool _writeFormat = true;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> _chunks;
};

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    // The stream is a temporary, destroyed at the end of this statement; the file is therefore
    // flushed and closed before a caller opens the path. Callers remove the file themselves.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

TEST(WavFile, Pcm16FromAFileScalesToFloatAndKeepsItsFormat) {
    auto bytes = WavBuilder().Format(1, 1, 22050, 16).Pcm16({0, 16384, -32768, 32767, -16384, 0}).Bytes();
    const std::string path = WriteTempFile("pcm16.wav", bytes);
    auto clip = engine::WavFile::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), path);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->frames(), 6);
    EXPECT_FLOAT_EQ(clip->length(), 6.0f / 22050);
    // Samples are divided by 32768, so -32768 gives exactly -1 while 32767 stays just below 1.
    // These quotients are exact in float, which allows the plain comparison.
    const std::vector<float> expected{0.0f, 0.5f, -1.0f, 32767.0f / 32768, -0.5f, 0.0f};
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()), expected);
    std::filesystem::remove(path);
}

TEST(WavFile, FloatStereoAndExtensibleFormatsDecode) {
    const std::string path = WriteTempFile(
        "float.wav", WavBuilder().Format(3, 2, 44100, 32).Float32({0.25f, -0.75f, 1.0f, 0.0f}).Bytes());
    auto plain = engine::WavFile::Load(path);
    // Removed before the assertions, so a failing ASSERT_TRUE does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->frequency(), 44100);
    EXPECT_EQ(plain->channels(), 2);
    EXPECT_EQ(plain->frames(), 2);
    // Samples are interleaved: index 1 is the second channel of the first frame, and four samples
    // make two frames.
    EXPECT_EQ(plain->samples()[1], -0.75f);

    auto extFloat = engine::WavFile::Decode(
        WavBuilder().Format(3, 1, 48000, 32).Extensible(3).Float32({0.5f, NAN}).Bytes(), "ext-float");
    ASSERT_TRUE(extFloat);
    EXPECT_EQ(extFloat->samples()[0], 0.5f);
    EXPECT_EQ(extFloat->samples()[1], 0.0f);  // a NaN sample would poison the mix

    auto extPcm = engine::WavFile::Decode(
        WavBuilder().Format(1, 2, 48000, 16).Extensible(1).Pcm16({16384, -16384}).Bytes(), "ext-pcm");
    ASSERT_TRUE(extPcm);
    EXPECT_EQ(extPcm->samples()[1], -0.5f);
}

TEST(WavFile, SkipsOtherChunksIncludingOddSizedOnes) {
    // A decoder that missed the pad byte after the five-byte LIST body would look for the next
    // chunk id one byte too early and not find the data.
    auto bytes = WavBuilder()
                     .Format(1, 1, 48000, 16)
                     .Chunk("LIST", {'I', 'N', 'F', 'O', 'x'})  // odd size: a pad byte follows
                     .Pcm16({8192, 8192})
                     .Chunk("junk", {1, 2, 3, 4})
                     .Bytes();
    auto clip = engine::WavFile::Decode(bytes, "chunks");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_EQ(clip->samples()[0], 0.25f);
}

TEST(WavFile, DataCutShortByTheEndOfTheFileKeepsTheFramesThere) {
    auto bytes = WavBuilder().Format(1, 1, 48000, 16).Pcm16({100, 200, 300, 400}).Bytes();
    // Of the 8 data bytes 5 remain, while the chunk header still announces 8. Two whole samples
    // survive and the odd byte is dropped.
    bytes.resize(bytes.size() - 3);  // one and a half samples gone
    engine::LogCapture log;
    auto clip = engine::WavFile::Decode(bytes, "short");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_TRUE(log.Contains("cut short"));
}

TEST(WavFile, RejectsWhatItCannotPlayWithAnErrorLine) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto notWave = WavBuilder().Pcm16({1}).Bytes();
    // Offset 8 follows "RIFF" and the four size bytes, so this overwrites "WAVE" and leaves the
    // rest of the image valid.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    // The name in each case is also the clip name given to Decode, which lets the loop find its
    // log line. The "short fmt" case turns off the generated chunk and adds one of only four
    // bytes.
    const std::vector<Case> cases{
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"not WAVE", notWave},
        {"8-bit", WavBuilder().Format(1, 1, 48000, 8).Chunk("data", {128, 129}).Bytes()},
        {"24-bit", WavBuilder().Format(1, 1, 48000, 24).Chunk("data", {0, 0, 0}).Bytes()},
        {"float 64", WavBuilder().Format(3, 1, 48000, 64).Chunk("data", std::vector<uint8_t>(8)).Bytes()},
        {"ADPCM", WavBuilder().Format(2, 1, 48000, 16).Pcm16({1}).Bytes()},
        {"three channels", WavBuilder().Format(1, 3, 48000, 16).Pcm16({1, 2, 3}).Bytes()},
        {"no fmt", WavBuilder().WithoutFormat().Pcm16({1}).Bytes()},
        {"no data", WavBuilder().Format(1, 1, 48000, 16).Bytes()},
        {"no frames", WavBuilder().Format(1, 1, 48000, 16).Pcm16({}).Bytes()},
        {"rate 0", WavBuilder().Format(1, 1, 0, 16).Pcm16({1}).Bytes()},
        {"short fmt", WavBuilder().WithoutFormat().Chunk("fmt ", {1, 0, 1, 0}).Pcm16({1}).Bytes()},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one from including lines of earlier
        // cases.
        engine::LogCapture log;
        EXPECT_FALSE(engine::WavFile::Decode(c.bytes, c.what)) << c.what;
        EXPECT_EQ(log.Count(c.what), 1) << c.what;  // the line names the clip
    }
    engine::LogCapture log;
    EXPECT_FALSE(
        engine::WavFile::Load((std::filesystem::path(::testing::TempDir()) / "absent.wav").string()));
    EXPECT_TRUE(log.Contains("absent.wav"));
}

TEST(WavFile, BlockAlignThatDisagreesWithTheFormatIsRejected) {
    auto bytes = WavBuilder().Format(1, 2, 48000, 16).Pcm16({1, 2}).Bytes();
    // The offset is 12 bytes of RIFF header, 8 of chunk header, then 12 of tag, channels, rate and
    // byte rate. Only the low byte needs changing, as the high byte of 4 is already 0.
    bytes[12 + 8 + 12] = 2;  // block align of a stereo 16-bit file is 4
    EXPECT_FALSE(engine::WavFile::Decode(bytes, "align"));
}

TEST(WavFile, ALoadedClipAtAnotherRatePlaysForItsOwnLength) {
    std::vector<uint8_t> data;
    for (int i = 0; i < 2400; ++i) {  // 0.5 at 24 kHz, 0.1 s
        // Low byte first, 0x4000 is 16384, and 16384 / 32768 = 0.5.
        data.push_back(0x00);
        data.push_back(0x40);
    }
    auto clip =
        engine::WavFile::Decode(WavBuilder().Format(1, 1, 24000, 16).Chunk("data", data).Bytes(), "24k");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    audiotest::MixerRig rig;
    auto source = rig.Source(clip);
    source->Play();
    // Rendering 6000 frames goes beyond the clip's 4800 at 48 kHz, so the silence after it is
    // covered too. Played without rate conversion, the 2400 frames would end at index 2399.
    auto out = rig.Render(6000);
    EXPECT_EQ(audiotest::Left(out, 0), 0.5f);
    EXPECT_EQ(audiotest::LastSounding(out), 4799);  // 0.1 s at 48 kHz
}

}  // namespace
