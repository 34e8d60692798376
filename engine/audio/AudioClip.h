#pragma once
// An immutable block of decoded sound: interleaved float frames (mono or
// stereo) at the clip's own sample rate. Clips are shared: voices, release
// tails and the asset catalog all hold the same std::shared_ptr<const AudioClip>,
// so a clip stays alive while any voice still reads it. The mixer resamples
// at play time, so a clip keeps the rate it was made with.
//
// A streamed clip (CreateStreamed) knows its length at once but decodes its
// samples a little at a time on the main thread (DecodeStreamedClips, called
// once a frame by the audio system): long music is playable without a pause
// at load. The mixer reads only readyFrames(); frames not decoded yet play as
// silence. Decoding stays far ahead of playback in practice.
#include <atomic>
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
    };

    // Builds a clip from interleaved samples. channels must be 1 or 2, frequency
    // in (0, 384000] Hz and the sample count a positive multiple of channels.
    // Non-finite samples become 0. Returns null and logs an error otherwise.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> interleaved,
                                                   int channels, int frequency);

    // A clip of `frames` frames whose samples come from source: firstFrames of
    // them now, the rest over the next frames. Same rules as Create; null on
    // bad arguments or when the first frames cannot be decoded.
    static std::shared_ptr<const AudioClip> CreateStreamed(std::string name, int channels, int frequency,
                                                           int64_t frames, std::unique_ptr<Source> source,
                                                           int64_t firstFrames);
    // Decodes up to maxFrames more frames of every streamed clip still
    // decoding (main thread only); returns the frames decoded.
    static int64_t DecodeStreamedClips(int64_t maxFrames);
    ~AudioClip();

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
    // All samples, interleaved; frames() × channels() values.
    std::span<const float> samples() const { return _samples; }
    // Frames decoded so far, from the start: frames() once decoding has ended.
    // The samples below it never change again (any thread may read them).
    int64_t readyFrames() const { return _ready.load(std::memory_order_acquire); }

  private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    // Decodes up to maxFrames more; false once decoding has ended.
    bool _DecodeMore(int64_t maxFrames) const;

    std::string _name;
    std::vector<float> _samples;
    int _channels;
    int _frequency;
    int64_t _frames;  // the mixer asks for it at every block; a division there is not free
    mutable std::atomic<int64_t> _ready{0};
    mutable std::unique_ptr<Source> _source;  // set while a streamed clip still decodes
};

}  // namespace engine
