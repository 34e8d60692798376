#pragma once
// Ogg Vorbis output of the synthesiser's mono buffers: every sound ships
// compressed (the music a few hundred kilobytes instead of megabytes of PCM,
// the effects a sixth of their PCM).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/SoundSynth/Synth.h"

namespace SoundSynth {

// The bytes of a mono Ogg Vorbis stream at kSampleRate, variable bit rate at
// `quality` (−0.1 to 1; 0.5 is about 80 kbit/s); empty when encoding fails.
std::vector<uint8_t> EncodeOgg(const Buffer& samples, float quality = 0.5f);
// Writes EncodeOgg(samples, quality) to path; false when encoding or writing fails.
bool WriteOgg(const std::string& path, const Buffer& samples, float quality = 0.5f);

}  // namespace SoundSynth
