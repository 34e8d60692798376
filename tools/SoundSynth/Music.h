#pragma once
// The background music: a gentle 40 s loop at 96 beats a minute in C major,
// sixteen bars of soft chords, a plucked bass, a music-box arpeggio and a
// sine melody. Notes that ring past the end wrap to the start, so the loop
// joins without a seam.
#include "tools/SoundSynth/Synth.h"

namespace SoundSynth {

inline constexpr float kBeatsPerMinute = 96;
inline constexpr int kBars = 16;

// Length of the loop in seconds (kBars bars of four beats).
float MusicLength();
// The whole loop.
Buffer BackgroundMusic();

}  // namespace SoundSynth
