/*
 * Turns the bytes of a sound file into an AudioClip, choosing Ogg Vorbis or WAV by content. For
 * Ogg, vorbisfile reads a private copy of the bytes through the Read, Seek and Tell callbacks, and
 * OggSource checks the stream before anything is decoded. A short stream is decoded whole at once;
 * a longer one hands its open source to a streamed clip, which decodes later.
 */
#include "engine/audio/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// vorbisfile reads through these from a block of memory.
struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    // Only whole items are copied, as fread does: with 10 bytes left, size 4 and count 5, n is 2
    // and 2 bytes stay unread. At the end n is 0.
    const size_t n = std::min(count, (r->bytes.size() - r->at) / size);
    std::memcpy(out, r->bytes.data() + r->at, n * size);
    r->at += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(r->at);
    if (whence == SEEK_END) to += size;
    // A position equal to size is allowed and means the end. Keeping `at` within size is what
    // stops the subtraction in Read from wrapping round. A refused seek leaves the position alone.
    if (to < 0 || to > size) return -1;
    r->at = static_cast<size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->at);
}

}  // namespace

namespace OggFile {

bool LooksLikeOgg(std::span<const uint8_t> bytes) {
    // The length test comes first so that memcmp stays inside the data. This recognises the Ogg
    // container only; Open finds out whether it holds Vorbis.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

namespace {

// An open stream over its own copy of the bytes, read by a streamed clip.
class OggSource : public AudioClip::Source {
  public:
    OggSource(std::span<const uint8_t> bytes, std::string name)
        : _bytes(bytes.begin(), bytes.end()), _reader{_bytes}, _name(std::move(name)) {}
    ~OggSource() override {
        // ov_clear is only for a file that opened; it also runs when Open failed a later format
        // check.
        if (_open) ov_clear(&_file);
    }

    // Opens the stream and checks its format; false (after logging) when unsupported.
    bool Open() {
        // The close callback is null because _bytes owns the memory. The qualified name is needed,
        // since the member Seek hides the free function here.
        const ov_callbacks callbacks{Read, engine::Seek, nullptr, Tell};
        if (ov_open_callbacks(&_reader, &_file, nullptr, 0, callbacks) != 0) {
            Log::Errorf("[Audio] {}: not an Ogg Vorbis stream", _name);
            return false;
        }
        _open = true;
        const vorbis_info* info = ov_info(&_file, -1);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > 384000) {
            Log::Errorf("[Audio] {}: only mono or stereo streams up to 384 kHz are played", _name);
            return false;
        }
        _channels = info->channels;
        _rate = info->rate;
        const ogg_int64_t total = ov_pcm_total(&_file, -1);
        // ov_pcm_total reports failure as a negative number, so this catches errors as well as
        // empty streams.
        if (total <= 0) {
            Log::Errorf("[Audio] {}: the stream holds no sound", _name);
            return false;
        }
        if (static_cast<double>(total) > kMaxSeconds * static_cast<double>(_rate)) {
            Log::Errorf("[Audio] {}: longer than {} seconds", _name, kMaxSeconds);
            return false;
        }
        _frames = total;
        return true;
    }
    int channels() const { return _channels; }
    int rate() const { return static_cast<int>(_rate); }
    int64_t frames() const { return _frames; }

    // Writes up to maxFrames interleaved frames and returns how many; fewer means the end or an
    // error. An error after some frames returns those frames, and -1 is returned only when there
    // are none; 0 is a plain end.
    int64_t Decode(float* out, int64_t maxFrames) override {
        int64_t written = 0;
        while (written < maxFrames) {
            float** pcm = nullptr;
            const int want = static_cast<int>(std::min<int64_t>(maxFrames - written, 4096));
            const long frames = ov_read_float(&_file, &pcm, want, &_section);
            if (frames == 0) break;
            if (frames < 0) {
                Log::Errorf("[Audio] {}: the stream is damaged (error {})", _name, frames);
                return written > 0 ? written : -1;
            }
            // A chained Ogg file may switch format from one section to the next, while the clip
            // has a single channel count and rate, so each block is checked.
            const vorbis_info* now = ov_info(&_file, _section);
            if (!now || now->channels != _channels || now->rate != _rate) {
                Log::Errorf("[Audio] {}: the stream changes its format midway", _name);
                return written > 0 ? written : -1;
            }
            for (long i = 0; i < frames; ++i) {
                // vorbisfile gives one array per channel. In stereo with written = 100, i = 2 and
                // c = 1, the sample lands at out[205].
                for (int c = 0; c < _channels; ++c) out[(written + i) * _channels + c] = pcm[c][i];
            }
            written += frames;
        }
        return written;
    }

    bool Seek(int64_t frame) override { return ov_pcm_seek(&_file, frame) == 0; }

  private:
    std::vector<uint8_t> _bytes;
    // Views _bytes, so it must be declared after it. _file keeps a pointer to this reader, so the
    // object must not move once open.
    MemoryReader _reader;
    std::string _name;
    OggVorbis_File _file{};
    bool _open = false;
    int _channels = 0;
    long _rate = 0;
    int64_t _frames = 0;
    int _section = 0;
};

// Kept decoded from the start of a streamed clip: the first play and every loop
// back start without a seek.
constexpr int64_t kKeptFrames = 4096;

}  // namespace

std::shared_ptr<const AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name,
                                        double wholeSeconds) {
    auto source = std::make_unique<OggSource>(bytes, name);
    if (!source->Open()) return nullptr;
    const int channels = source->channels();
    const int rate = source->rate();
    const int64_t frames = source->frames();
    // With wholeSeconds 2 at 48000 Hz, 96000 frames are still decoded whole and 96001 are
    // streamed.
    if (static_cast<double>(frames) > wholeSeconds * rate)
        return AudioClip::CreateStreamed(name, channels, rate, frames, std::move(source), kKeptFrames);
    // A short effect: decoded whole now, so that it plays without a decode.
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
    int64_t got = 0;
    while (got < frames) {
        const int64_t n = source->Decode(samples.data() + got * channels, frames - got);
        // Decode may return a short count before the end, so the loop asks again until it gets 0
        // or an error.
        if (n <= 0) break;
        got += n;
    }
    if (got < frames) {
        Log::Errorf("[Audio] {}: the stream ends after {} of {} frames", name, got, frames);
        return nullptr;
    }
    return AudioClip::Create(name, std::move(samples), channels, rate);
}

}  // namespace OggFile

std::shared_ptr<const AudioClip> DecodeAudioClip(std::span<const uint8_t> bytes, const std::string& name) {
    if (OggFile::LooksLikeOgg(bytes)) return OggFile::Decode(bytes, name);
    return WavFile::Decode(bytes, name);
}

}  // namespace engine
