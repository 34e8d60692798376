#pragma once
// An immutable block of decoded sound: interleaved float frames (mono or
// stereo) at the clip's own sample rate. Clips are shared: voices, release
// tails and the asset catalog all hold the same std::shared_ptr<const AudioClip>,
// so a clip stays alive while any voice still reads it. The mixer resamples
// at play time, so a clip keeps the rate it was made with.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // Builds a clip from interleaved samples. channels must be 1 or 2, frequency
    // in (0, 384000] Hz and the sample count a positive multiple of channels.
    // Non-finite samples become 0. Returns null and logs an error otherwise.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> interleaved,
                                                   int channels, int frequency);

    // The name given at creation (an asset address or a file name); may be empty.
    const std::string& Name() const { return _name; }
    // 1 (mono) or 2 (stereo, left first).
    int Channels() const { return _channels; }
    // The clip's own sample rate in Hz.
    int Frequency() const { return _frequency; }
    // Frames (samples per channel); always at least 1.
    int64_t Frames() const { return static_cast<int64_t>(_samples.size()) / _channels; }
    // Length in seconds at the clip's own rate: Frames() / Frequency().
    float Length() const { return static_cast<float>(static_cast<double>(Frames()) / _frequency); }
    // All samples, interleaved; Frames() × Channels() values.
    std::span<const float> Samples() const { return _samples; }

  private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    std::string _name;
    std::vector<float> _samples;
    int _channels;
    int _frequency;
};

}  // namespace engine
