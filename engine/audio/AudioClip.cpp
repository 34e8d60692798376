#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kMaxFrequency = 384000;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _frequency(frequency) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved,
                                                   int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Errorf("[Audio] clip '{}': {} channels (only mono and stereo are supported)", name, channels);
        return nullptr;
    }
    if (frequency <= 0 || frequency > kMaxFrequency) {
        Log::Errorf("[Audio] clip '{}': sample rate {} Hz is out of range", name, frequency);
        return nullptr;
    }
    if (interleaved.empty()) {
        Log::Errorf("[Audio] clip '{}' has no samples", name);
        return nullptr;
    }
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Errorf("[Audio] clip '{}': {} samples do not make whole {}-channel frames", name,
                    interleaved.size(), channels);
        return nullptr;
    }
    // A NaN or infinity would poison every bus it is mixed into.
    for (float& s : interleaved) {
        if (!std::isfinite(s)) s = 0.0f;
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

}  // namespace engine
