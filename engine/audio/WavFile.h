#pragma once
// WAV decoding into AudioClip. Reads RIFF/WAVE with PCM 16-bit or IEEE float
// 32-bit samples (plain or WAVE_FORMAT_EXTENSIBLE), mono or stereo, any sample
// rate; other chunks are skipped. The input is treated as untrusted: every
// size is checked against the bytes actually present.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace WavFile {
// Decodes a WAV image held in memory. name labels the clip and the log lines.
// Returns null and logs an error when the data is not a supported WAV.
// A data chunk that runs past the end is cut to the bytes present (warning).
std::shared_ptr<const AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name);

// Reads and decodes a WAV file. The clip is named after the path.
// Returns null and logs an error when the file cannot be read or decoded.
std::shared_ptr<const AudioClip> Load(const std::string& path);
}  // namespace WavFile

}  // namespace engine
