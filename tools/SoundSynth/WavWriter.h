#pragma once
// 16-bit PCM WAV output of the synthesiser's mono buffers.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/SoundSynth/Synth.h"

namespace SoundSynth {

// The bytes of a mono 16-bit PCM WAV file at kSampleRate; samples are clamped to [−1, 1].
std::vector<uint8_t> EncodeWav16(const Buffer& samples);
// Writes EncodeWav16(samples) to path; false when the file cannot be written.
bool WriteWav16(const std::string& path, const Buffer& samples);

}  // namespace SoundSynth
