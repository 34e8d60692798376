/*
 * Checks sound data and holds it, either complete or filled in step by step. CreateStreamed sends
 * a zeroed buffer of full length through Create, sets the ready count back to 0 and has
 * _DecodeMore fill it from the front. Clips with more to decode go into a list that
 * DecodeStreamedClips works through. The ready count is the hand-over to other threads: samples
 * are written first, the count is raised afterwards.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kMaxFrequency = 384000;

// The streamed clips still decoding; main thread only.
std::vector<std::weak_ptr<const AudioClip>>& Decoding() {
    // Weak references, so waiting to be decoded does not keep a clip alive that nobody else holds.
    static std::vector<std::weak_ptr<const AudioClip>> clips;
    return clips;
}
}  // namespace

// The frame count is taken from the member _samples, since the parameter has been moved from by
// then; _samples must therefore stay declared before _frames. Create has already ruled out zero
// channels for the division.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _channels(channels),
      _frequency(frequency),
      _frames(static_cast<int64_t>(_samples.size()) / channels) {
    _ready.store(frames(), std::memory_order_release);
}

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::CreateStreamed(std::string name, int channels, int frequency,
                                                           int64_t frames, std::unique_ptr<Source> source,
                                                           int64_t firstFrames) {
    if (frames <= 0 || !source) {
        Log::Errorf("[Audio] clip '{}' has no samples", name);
        return nullptr;
    }
    auto clip = Create(std::move(name), std::vector<float>(static_cast<size_t>(frames) * channels, 0.0f),
                       channels, frequency);
    if (!clip) return nullptr;
    // The constructor declared every frame ready, but so far they are only zeros. This must happen
    // before the clip is shared.
    clip->_ready.store(0, std::memory_order_release);
    clip->_source = std::move(source);
    // Asks for at least one frame, so a ready count of 0 below can only mean that decoding failed.
    clip->_DecodeMore(std::max<int64_t>(firstFrames, 1));
    if (clip->readyFrames() == 0) {
        Log::Errorf("[Audio] clip '{}': nothing could be decoded", clip->name());
        return nullptr;
    }
    // A short clip may be complete after the first step; its source is then gone and it needs no
    // place in the list.
    if (clip->_source) Decoding().push_back(clip);
    return clip;
}

// Continues where the last call stopped and repeats Decode, which may return less than asked. With
// 1200 frames, 1000 ready and maxFrames 512, want is 200; results of 150 and 50 bring the count to
// 1200 and the source is released.
bool AudioClip::_DecodeMore(int64_t maxFrames) const {
    if (!_source) return false;
    const int64_t ready = _ready.load(std::memory_order_relaxed);
    int64_t want = std::min(maxFrames, frames() - ready);
    // Samples past readyFrames() are not read by anyone yet, so writing them is safe.
    auto* out = const_cast<float*>(_samples.data()) + ready * _channels;
    int64_t got = 0;
    while (got < want) {
        const int64_t n = _source->Decode(out + got * _channels, want - got);
        if (n <= 0) {
            if (n < 0 || ready + got < frames()) {
                Log::Warningf("[Audio] clip '{}' ends early: {} of {} frames decoded; the rest is silent",
                              _name, ready + got, frames());
            }
            _source.reset();
            break;
        }
        got += n;
    }
    // Release pairs with the acquire in readyFrames: a thread that sees the new count also sees
    // the samples below it. Raising it before the loop would expose unwritten frames.
    _ready.store(ready + got, std::memory_order_release);
    if (ready + got >= frames()) _source.reset();
    return _source != nullptr;
}

int64_t AudioClip::DecodeStreamedClips(int64_t maxFrames) {
    int64_t decoded = 0;
    auto& clips = Decoding();
    for (auto& weak : clips) {
        auto clip = weak.lock();
        if (!clip) continue;
        // The limit applies to each clip, not to the call: three clips at 4096 may decode 12288
        // frames.
        const int64_t before = clip->readyFrames();
        // Only emptied here, since erasing would disturb the running loop; the sweep below removes
        // finished and dead clips together.
        if (!clip->_DecodeMore(maxFrames)) weak.reset();
        decoded += clip->readyFrames() - before;
    }
    std::erase_if(clips, [](const std::weak_ptr<const AudioClip>& w) { return w.expired(); });
    return decoded;
}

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
    // Five samples in stereo leave a remainder of 1 and are refused. The channel check above must
    // come first, as it keeps the divisor from being 0.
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
