// sound_synth: writes every sound of the game, effects and music, as Ogg
// Vorbis; with --wav also each as a 16-bit WAV file, the uncompressed
// reference to compare the Ogg files with (scripts/sound-levels).
//   sound_synth --out DIR [--wav]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/SoundSynth/Effects.h"
#include "tools/SoundSynth/OggWriter.h"
#include "tools/SoundSynth/WavWriter.h"

int main(int argc, char** argv) {
    std::string out;
    bool wav = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
        if (std::strcmp(argv[i], "--wav") == 0) wav = true;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: sound_synth --out DIR [--wav]\n");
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
        const std::filesystem::path base = std::filesystem::path(out) / sound.name;
        const std::string ogg = base.string() + ".ogg";
        if (!SoundSynth::WriteOgg(ogg, samples, sound.quality)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", ogg.c_str());
            return 1;
        }
        const std::string reference = base.string() + ".wav";
        if (wav && !SoundSynth::WriteWav16(reference, samples)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", reference.c_str());
            return 1;
        }
    }
    return 0;
}
