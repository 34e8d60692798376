// sound_synth: writes every sound of the game: effects as 16-bit WAV files,
// the music as Ogg Vorbis.
//   sound_synth --out DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/SoundSynth/Effects.h"
#include "tools/SoundSynth/OggWriter.h"
#include "tools/SoundSynth/WavWriter.h"

// Returns 2 for wrong usage, 1 when the directory or a file cannot be written and 0 on success.
int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        // The ++i consumes the value. A final --out without one leaves out empty and leads to the
        // usage text; when repeated, the last one wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: sound_synth --out DIR\n");
        return 2;
    }
    std::error_code error;
    // An existing directory is no error here.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    for (const auto& sound : SoundSynth::AllSounds()) {
        const SoundSynth::Buffer samples = sound.make();
        // The same flag picks extension and writer, so the two always agree.
        const std::string file = sound.name + (sound.compressed ? ".ogg" : ".wav");
        const std::string path = (std::filesystem::path(out) / file).string();
        const bool written =
            sound.compressed ? SoundSynth::WriteOgg(path, samples) : SoundSynth::WriteWav16(path, samples);
        // Stops at the first failure; files already written stay.
        if (!written) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
