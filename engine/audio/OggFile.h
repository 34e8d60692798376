#pragma once
// Ogg Vorbis decoding into AudioClip (the music is kept compressed). The input
// is treated as untrusted: the stream must be mono or stereo at a rate the
// clips accept, no longer than kMaxSeconds, and decode without a hole.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace OggFile {
// The longest stream decoded: 10 minutes.
inline constexpr double kMaxSeconds = 600.0;
// Streams up to this long (effects) are decoded whole at load; longer ones
// (music) are streamed as they play.
inline constexpr double kWholeSeconds = 8.0;

// True when bytes start like an Ogg stream ("OggS").
bool LooksLikeOgg(std::span<const uint8_t> bytes);
// Decodes an Ogg Vorbis image held in memory: a short one whole, a long one
// into a streamed clip (decoded as it plays); name labels the clip and the log
// lines. Returns null and logs an error when it is not a supported stream.
// wholeSeconds: the longest stream decoded whole.
std::shared_ptr<const AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name,
                                        double wholeSeconds = kWholeSeconds);
}  // namespace OggFile

// Decodes a clip in either format the engine plays (Ogg Vorbis or WAV), told
// apart by their first bytes. Returns null and logs an error otherwise.
std::shared_ptr<const AudioClip> DecodeAudioClip(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace engine
