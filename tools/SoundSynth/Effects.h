#pragma once
// The game's sound effects, each a short, soft sound made from tones and
// filtered noise, and the list of every sound the tool writes.
#include <string>
#include <vector>

#include "tools/SoundSynth/Synth.h"

namespace SoundSynth {

struct SoundDef {
    std::string name;  // the file name without its extension
    Buffer (*make)();
    // The Ogg Vorbis quality it is written at (see EncodeOgg): the effects at
    // 0.7, where their peaks, levels and steps stay those of the 16-bit PCM
    // (scripts/sound-levels), the long, soft music at 0.5.
    float quality = 0.7f;
};

Buffer Touch();
Buffer ButtonDown();
Buffer ButtonClick();
Buffer CardDraw();
Buffer CardFlip();
Buffer FishGain1();
Buffer FishGain2();
Buffer FishGain3();
Buffer Gauge();
Buffer CatSummon();
Buffer Win();
Buffer ScreenOpen();

// Every sound of the game, effects and music, in a fixed order.
const std::vector<SoundDef>& AllSounds();

}  // namespace SoundSynth
