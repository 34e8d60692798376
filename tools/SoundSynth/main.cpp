// sound_synth: writes every sound of the game as a 16-bit WAV file.
//   sound_synth --out DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/SoundSynth/Effects.h"
#include "tools/SoundSynth/WavWriter.h"

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: sound_synth --out DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    for (const auto& sound : SoundSynth::AllSounds()) {
        const SoundSynth::Buffer samples = sound.make();
        const std::string path = (std::filesystem::path(out) / (sound.name + ".wav")).string();
        if (!SoundSynth::WriteWav16(path, samples)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
