#pragma once
// An immutable block of decoded sound: interleaved float frames (mono or
// stereo) at the clip's own sample rate. Clips are shared: voices, release
// tails and the asset catalog all hold the same std::shared_ptr<const AudioClip>,
// so a clip stays alive while any voice still reads it. The mixer resamples
// at play time, so a clip keeps the rate it was made with.
//
// A streamed clip (CreateStreamed) knows its length at once but keeps only
// its first frames and a small window of decoded frames: the mixer asks for
// the frames it is about to read (Frames), and the window decodes forward from
// its source as playback moves, seeking the source on a jump (a loop back to
// the start past the kept first frames, or a new play position). Long music
// costs a few hundred kilobytes, not its whole length in floats, and gives the
// same samples as a whole decode would.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // What a streamed clip decodes from.
    class Source {
      public:
        virtual ~Source() = default;
        // Writes up to maxFrames interleaved frames to out and returns how many;
        // 0 at the end, −1 (after logging) when the data is damaged.
        virtual int64_t Decode(float* out, int64_t maxFrames) = 0;
        // Moves to frame `frame` (from the start), so that the next Decode gives the
        // frames a decode from the start would give there; false when it cannot.
        virtual bool Seek(int64_t frame) = 0;
    };

    // The most frames one Frames call may ask for from a streamed clip.
    static constexpr int64_t kWindowFrames = 16384;

    // Builds a clip from interleaved samples. channels must be 1 or 2, frequency
    // in (0, 384000] Hz and the sample count a positive multiple of channels.
    // Non-finite samples become 0. Returns null and logs an error otherwise.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> interleaved,
                                                   int channels, int frequency);

    // A clip of `frames` frames whose samples come from source as they are read:
    // the first firstFrames of them (at least one) are decoded now and kept. Same
    // rules as Create; null on bad arguments or when nothing can be decoded.
    static std::shared_ptr<const AudioClip> CreateStreamed(std::string name, int channels, int frequency,
                                                           int64_t frames, std::unique_ptr<Source> source,
                                                           int64_t firstFrames);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The name given at creation (an asset address or a file name); may be empty.
    const std::string& name() const { return _name; }
    // 1 (mono) or 2 (stereo, left first).
    int channels() const { return _channels; }
    // The clip's own sample rate in Hz.
    int frequency() const { return _frequency; }
    // Frames (samples per channel); always at least 1.
    int64_t frames() const { return _frames; }
    // Length in seconds at the clip's own rate: frames() / frequency().
    float length() const { return static_cast<float>(static_cast<double>(frames()) / _frequency); }
    // Decoded from a source as it plays (CreateStreamed), not held whole.
    bool isStreamed() const { return _stream != nullptr; }
    // The samples held, interleaved: all frames() × channels() of them for a whole
    // clip; for a streamed one only its kept first frames.
    std::span<const float> samples() const { return _samples; }
    // The `count` frames from frame `first` (interleaved), for reading now: a
    // whole clip's own samples; for a streamed one the kept first frames or its
    // window, decoded as needed (frames the source cannot give read as silence,
    // said once in the log). Valid until the next call; one reader at a time
    // (the mixer, under its lock). Requires 0 ≤ first, count ≥ 1,
    // first + count ≤ frames() and count ≤ kWindowFrames.
    const float* Frames(int64_t first, int64_t count) const;

  private:
    struct Stream;
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency, int64_t frames);

    std::string _name;
    std::vector<float> _samples;
    int _channels;
    int _frequency;
    int64_t _frames;                  // the mixer asks for it at every block; a division there is not free
    std::unique_ptr<Stream> _stream;  // a streamed clip's source and window
};

}  // namespace engine
