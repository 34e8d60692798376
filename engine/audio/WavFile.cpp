/*
 * Turns a RIFF/WAVE byte image into an AudioClip of float samples. Load reads the whole file into
 * memory and hands it to Decode, which walks the chunks once to find the format and the sample
 * bytes. Checks and conversion wait until the walk is over, so fmt and data may come in either
 * order.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian on any host: bytes 34 12 (hex) give 0x1234. The caller makes sure two bytes are
// there.
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would not
// fit a signed int.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

bool ParseFormat(std::span<const uint8_t> chunk, Format& f, const std::string& name) {
    if (chunk.size() < 16) {
        Log::Errorf("[Audio] '{}': fmt chunk too short", name);
        return false;
    }
    f.tag = ReadU16(&chunk[0]);
    f.channels = ReadU16(&chunk[2]);
    f.rate = ReadU32(&chunk[4]);
    f.blockAlign = ReadU16(&chunk[12]);
    f.bits = ReadU16(&chunk[14]);
    if (f.tag == kFormatExtensible) {
        // cbSize(2) validBits(2) channelMask(4) then the sub-format GUID, whose
        // first two bytes are the plain format tag.
        if (chunk.size() < 40) {
            Log::Errorf("[Audio] '{}': extensible fmt chunk too short", name);
            return false;
        }
        // Offset 24 is the 16 basic bytes plus the 8 listed above. Replacing the tag lets Decode
        // treat extensible and plain files alike.
        f.tag = ReadU16(&chunk[24]);
    }
    return true;
}

}  // namespace

namespace WavFile {

std::shared_ptr<const AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Log::Errorf("[Audio] '{}' is not a RIFF/WAVE file", name);
        return nullptr;
    }
    Format format;
    bool haveFormat = false;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t pos = 12;
    // A full 8-byte chunk header must fit, so up to 7 stray bytes at the end are ignored and
    // available cannot wrap below zero.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + pos;
        uint32_t size = ReadU32(header + 4);
        size_t available = bytes.size() - (pos + 8);
        size_t bodySize = size <= available ? size : available;
        std::span<const uint8_t> body = bytes.subspan(pos + 8, bodySize);
        // Of several fmt chunks the last one read wins; of several data chunks, the first.
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ParseFormat(body, format, name)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
            if (bodySize < size) Log::Warningf("[Audio] '{}': data chunk cut short by the end of file", name);
            data = body;
            haveData = true;
        }
        if (size > available) break;
        // A 5-byte body moves pos by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        Log::Errorf("[Audio] '{}': missing {} chunk", name, haveFormat ? "data" : "fmt");
        return nullptr;
    }
    bool pcm16 = format.tag == kFormatPcm && format.bits == 16;
    bool float32 = format.tag == kFormatFloat && format.bits == 32;
    if (!pcm16 && !float32) {
        Log::Errorf("[Audio] '{}': format {} with {} bits is not supported (PCM 16-bit or float 32-bit)",
                    name, format.tag, format.bits);
        return nullptr;
    }
    if (format.channels != 1 && format.channels != 2) {
        Log::Errorf("[Audio] '{}': {} channels (only mono and stereo are supported)", name, format.channels);
        return nullptr;
    }
    const size_t sampleBytes = format.bits / 8u;
    // Past this check the block align is 2, 4 or 8, so the division below is never by zero.
    if (format.blockAlign != sampleBytes * format.channels) {
        Log::Errorf("[Audio] '{}': block align {} does not match the format", name, format.blockAlign);
        return nullptr;
    }
    // Whole frames only: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames, and the last 2 bytes
    // are dropped.
    const size_t frames = data.size() / format.blockAlign;
    std::vector<float> samples(frames * format.channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t* p = data.data() + i * sampleBytes;
        if (pcm16) {
            // The int16_t cast restores the sign: 0x8000 gives -1.0, 0x4000 gives 0.5, and 0x7FFF
            // stays just under 1.0.
            samples[i] = static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
        } else {
            uint32_t raw = ReadU32(p);
            float value;
            // The bits are copied unchanged, so values outside [-1, 1] are not clamped.
            std::memcpy(&value, &raw, sizeof value);
            samples[i] = value;
        }
    }
    return AudioClip::Create(name, std::move(samples), format.channels, static_cast<int>(format.rate));
}

std::shared_ptr<const AudioClip> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("[Audio] cannot open '{}'", path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Errorf("[Audio] cannot read '{}'", path);
        return nullptr;
    }
    return Decode(bytes, path);
}

}  // namespace WavFile

}  // namespace engine
