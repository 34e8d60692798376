/*
 * Builds clips and hands out their frames. Create checks and cleans samples held whole;
 * CreateStreamed decodes the first frames into _samples and gives the source to a Stream. Frames
 * answers from _samples when the range fits there, and otherwise from the window, which it slides
 * and refills. Frames is const but changes the Stream through its pointer and takes no lock
 * itself, so calls on one clip must not overlap.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kMaxFrequency = 384000;
// Frames decoded past what a read asks for, so that a playback refills its
// window every few thousand frames and not at every block.
constexpr int64_t kAheadFrames = 4096;
}  // namespace

// The window holds the frames from base up to base + length. next is kept apart from that end, so
// that the source is moved only when the two differ.
struct AudioClip::Stream {
    std::unique_ptr<Source> source;
    std::vector<float> window;  // (kWindowFrames + kAheadFrames) × channels
    int64_t base = 0;           // the clip frame at the window's start
    int64_t length = 0;         // frames held from base
    int64_t next = 0;           // the frame the source gives next
    bool failed = false;        // the source gave out: the rest reads as silence
};

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency,
                     int64_t frames)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _channels(channels),
      _frequency(frequency),
      _frames(frames) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::CreateStreamed(std::string name, int channels, int frequency,
                                                           int64_t frames, std::unique_ptr<Source> source,
                                                           int64_t firstFrames) {
    if (frames <= 0 || !source) {
        Log::Errorf("[Audio] clip '{}' has no samples", name);
        return nullptr;
    }
    // A firstFrames of 0 still keeps one frame, and one past the end keeps the whole clip.
    const int64_t kept = std::clamp<int64_t>(firstFrames, 1, frames);
    // Checks the format on a one-frame stand-in before anything is decoded.
    if (!Create(name, std::vector<float>(static_cast<size_t>(channels), 0.0f), channels, frequency))
        return nullptr;
    std::vector<float> head(static_cast<size_t>(kept) * static_cast<size_t>(channels), 0.0f);
    int64_t got = 0;
    // Decode may give fewer frames than asked, so it is called until the head is full or the
    // source stops.
    while (got < kept) {
        const int64_t n = source->Decode(head.data() + got * channels, kept - got);
        if (n <= 0) break;
        got += n;
    }
    if (got == 0) {
        Log::Errorf("[Audio] clip '{}': nothing could be decoded", name);
        return nullptr;
    }
    for (float& v : head) {
        if (!std::isfinite(v)) v = 0.0f;
    }
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), std::move(head), channels, frequency, frames));
    auto stream = std::make_unique<Stream>();
    stream->source = std::move(source);
    stream->window.assign(static_cast<size_t>(kWindowFrames + kAheadFrames) * static_cast<size_t>(channels),
                          0.0f);
    // The window starts empty at the frame the source gives next, so a read starting there needs
    // no seek.
    stream->base = stream->next = got;
    if (got < kept) {
        Log::Warningf("[Audio] clip '{}' ends early: {} of {} frames decoded; the rest is silent",
                      clip->_name, got, frames);
        // The undecoded part of the head is already zero and frames() keeps the stated length;
        // failed stops Frames from asking the source again.
        stream->failed = true;
    }
    clip->_stream = std::move(stream);
    return clip;
}

const float* AudioClip::Frames(int64_t first, int64_t count) const {
    const auto ch = static_cast<size_t>(_channels);
    const auto kept = static_cast<int64_t>(_samples.size() / ch);
    // The caller gets one contiguous block, so a read that crosses the end of the kept frames is
    // not split: all of it comes from the window.
    if (!_stream || first + count <= kept) return _samples.data() + static_cast<size_t>(first) * ch;
    Stream& s = *_stream;
    if (first >= s.base && first + count <= s.base + s.length)
        return s.window.data() + static_cast<size_t>(first - s.base) * ch;
    // Keeps what the window holds from `first` on, then decodes up to a little past the read.
    if (first >= s.base && first <= s.base + s.length) {
        const int64_t keep = s.base + s.length - first;
        std::copy_n(s.window.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(first - s.base) * ch),
                    static_cast<size_t>(keep) * ch, s.window.begin());
        s.length = keep;
    } else {
        s.length = 0;
    }
    s.base = first;
    // count is at most kWindowFrames, so target cannot exceed the window's size; the second limit
    // stops it at the clip's end.
    const int64_t target = std::min(count + kAheadFrames, _frames - first);
    float* out = s.window.data();
    // Skipped while playback runs forward, since the source already stands at the end of what is
    // held.
    if (!s.failed && s.next != s.base + s.length) {
        if (s.source->Seek(s.base + s.length)) {
            s.next = s.base + s.length;
        } else {
            Log::Warningf("[Audio] clip '{}' cannot move to frame {}; the rest is silent", _name,
                          s.base + s.length);
            s.failed = true;
        }
    }
    while (!s.failed && s.length < target) {
        const int64_t n = s.source->Decode(out + static_cast<size_t>(s.length) * ch, target - s.length);
        if (n <= 0) {
            Log::Warningf("[Audio] clip '{}' ends early: {} of {} frames decoded; the rest is silent", _name,
                          s.next, _frames);
            s.failed = true;
            break;
        }
        // Cleans just the n new frames; those kept from before have been through this already.
        for (size_t i = static_cast<size_t>(s.length) * ch; i < static_cast<size_t>(s.length + n) * ch; ++i) {
            if (!std::isfinite(out[i])) out[i] = 0.0f;
        }
        s.length += n;
        s.next += n;
    }
    // Reached only when the source has failed. The fill also clears samples left from an earlier
    // window position. failed is never reset, so later reads find silence here without another
    // warning.
    if (s.length < target) {
        std::fill(out + static_cast<size_t>(s.length) * ch, out + static_cast<size_t>(target) * ch, 0.0f);
        s.length = target;
        s.next = -1;  // the window ran past what was decoded: a later read seeks
    }
    return out;
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved,
                                                   int channels, int frequency) {
    // Comes before the whole-frame test below, which divides by channels.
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
    // Seven samples in stereo, for example, are refused: the last frame would lack its right side.
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Errorf("[Audio] clip '{}': {} samples do not make whole {}-channel frames", name,
                    interleaved.size(), channels);
        return nullptr;
    }
    // A NaN or infinity would poison every bus it is mixed into.
    for (float& s : interleaved) {
        if (!std::isfinite(s)) s = 0.0f;
    }
    const auto frames = static_cast<int64_t>(interleaved.size()) / channels;
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, frequency, frames));
}

}  // namespace engine
