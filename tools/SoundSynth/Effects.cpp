#include "tools/SoundSynth/Effects.h"

#include "tools/SoundSynth/Music.h"

namespace SoundSynth {

namespace {

constexpr float kEffectPeak = 0.7f;

Buffer Finish(Buffer b, float peak = kEffectPeak) {
    FadeTail(b, 0.01f);
    Normalize(b, peak);
    return b;
}

Envelope Pluck(float decay, float release = 0.04f) {
    return Envelope{0.004f, decay, 0.0f, release};
}

// A bright two-note chime, the sound of fish arriving; notes are MIDI numbers.
Buffer Chime(float first, float second) {
    Buffer b = Silence(0.45f);
    Add(b, Tone{.start = 0.0f,
                .length = 0.30f,
                .frequency = MidiToHz(first),
                .amplitude = 0.5f,
                .wave = Wave::Triangle,
                .envelope = Pluck(0.09f)});
    Add(b, Tone{.start = 0.06f,
                .length = 0.32f,
                .frequency = MidiToHz(second),
                .amplitude = 0.5f,
                .wave = Wave::Triangle,
                .envelope = Pluck(0.12f)});
    Add(b, Tone{.start = 0.06f,
                .length = 0.30f,
                .frequency = MidiToHz(second + 12),
                .amplitude = 0.12f,
                .envelope = Pluck(0.08f)});
    return Finish(b, 0.6f);
}

}  // namespace

Buffer Touch() {
    Buffer b = Silence(0.12f);
    Add(b, Tone{.length = 0.08f,
                .frequency = 1400,
                .endFrequency = 900,
                .amplitude = 0.6f,
                .envelope = Pluck(0.025f, 0.02f)});
    return Finish(b, 0.5f);
}

Buffer ButtonDown() {
    Buffer b = Silence(0.08f);
    Add(b, Tone{.length = 0.05f,
                .frequency = 700,
                .endFrequency = 600,
                .amplitude = 0.5f,
                .wave = Wave::Soft,
                .envelope = Pluck(0.02f, 0.02f)});
    return Finish(b, 0.45f);
}

Buffer ButtonClick() {
    Buffer b = Silence(0.15f);
    Add(b, Tone{.length = 0.08f,
                .frequency = MidiToHz(81),
                .amplitude = 0.45f,
                .wave = Wave::Triangle,
                .envelope = Pluck(0.04f)});
    Add(b, Tone{.start = 0.004f,
                .length = 0.07f,
                .frequency = MidiToHz(88),
                .amplitude = 0.2f,
                .envelope = Pluck(0.03f)});
    Add(b, Noise{.length = 0.012f,
                 .amplitude = 0.15f,
                 .lowCutoff = 1500,
                 .highCutoffStart = 6000,
                 .highCutoffEnd = 3000,
                 .envelope = Pluck(0.006f, 0.005f),
                 .seed = 3});
    return Finish(b, 0.55f);
}

Buffer CardDraw() {
    Buffer b = Silence(0.4f);
    Add(b, Noise{.length = 0.28f,
                 .amplitude = 0.5f,
                 .lowCutoff = 300,
                 .highCutoffStart = 700,
                 .highCutoffEnd = 4500,
                 .envelope = Envelope{0.06f, 0.12f, 0.2f, 0.08f},
                 .seed = 7});
    Add(b, Tone{.start = 0.03f,
                .length = 0.22f,
                .frequency = 380,
                .endFrequency = 720,
                .amplitude = 0.25f,
                .envelope = Envelope{0.04f, 0.1f, 0.3f, 0.08f}});
    return Finish(b, 0.55f);
}

Buffer CardFlip() {
    Buffer b = Silence(0.16f);
    Add(b, Noise{.length = 0.06f,
                 .amplitude = 0.5f,
                 .lowCutoff = 1200,
                 .highCutoffStart = 5000,
                 .highCutoffEnd = 2500,
                 .envelope = Pluck(0.03f, 0.03f),
                 .seed = 11});
    Add(b, Tone{.length = 0.03f,
                .frequency = 1800,
                .endFrequency = 1500,
                .amplitude = 0.2f,
                .envelope = Pluck(0.012f, 0.01f)});
    return Finish(b, 0.5f);
}

Buffer FishGain1() {
    return Chime(84, 91);
}  // C6, G6
Buffer FishGain2() {
    return Chime(86, 93);
}  // D6, A6
Buffer FishGain3() {
    return Chime(88, 95);
}  // E6, B6

Buffer Gauge() {
    Buffer b = Silence(0.55f);
    Add(b, Tone{.length = 0.42f,
                .frequency = 480,
                .endFrequency = 1150,
                .amplitude = 0.4f,
                .wave = Wave::Soft,
                .envelope = Envelope{0.03f, 0.3f, 0.5f, 0.1f},
                .vibratoHz = 9,
                .vibratoDepth = 0.25f});
    return Finish(b, 0.45f);
}

Buffer CatSummon() {
    Buffer b = Silence(1.6f);
    const float arpeggio[] = {72, 76, 79, 84, 88};  // C major, rising
    for (int i = 0; i < 5; ++i) {
        Add(b, Tone{.start = 0.09f * i,
                    .length = 0.5f,
                    .frequency = MidiToHz(arpeggio[i]),
                    .amplitude = 0.35f,
                    .wave = Wave::Triangle,
                    .envelope = Pluck(0.35f, 0.2f)});
    }
    for (float note : {60.0f, 64.0f, 67.0f}) {
        Add(b, Tone{.start = 0.05f,
                    .length = 0.9f,
                    .frequency = MidiToHz(note),
                    .amplitude = 0.14f,
                    .envelope = Envelope{0.25f, 0.6f, 0.5f, 0.4f}});
    }
    const float sparkles[] = {96, 100, 103, 98, 101};
    for (int i = 0; i < 5; ++i) {
        Add(b, Tone{.start = 0.5f + 0.13f * i,
                    .length = 0.15f,
                    .frequency = MidiToHz(sparkles[i]),
                    .amplitude = 0.08f,
                    .envelope = Pluck(0.08f, 0.05f)});
    }
    return Finish(b, 0.6f);
}

Buffer Win() {
    Buffer b = Silence(1.8f);
    const float lead[] = {67, 72, 76};  // G4 C5 E5, then the chord
    for (int i = 0; i < 3; ++i) {
        Add(b, Tone{.start = 0.12f * i,
                    .length = 0.11f,
                    .frequency = MidiToHz(lead[i]),
                    .amplitude = 0.35f,
                    .wave = Wave::Triangle,
                    .envelope = Pluck(0.15f)});
    }
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Add(b, Tone{.start = 0.36f,
                    .length = 0.9f,
                    .frequency = MidiToHz(note),
                    .amplitude = 0.2f,
                    .wave = Wave::Triangle,
                    .envelope = Envelope{0.02f, 0.5f, 0.35f, 0.4f},
                    .vibratoHz = 5.5f,
                    .vibratoDepth = 0.12f});
    }
    Add(b, Tone{.start = 0.36f,
                .length = 0.8f,
                .frequency = MidiToHz(48),
                .amplitude = 0.25f,
                .envelope = Envelope{0.01f, 0.4f, 0.3f, 0.3f}});
    return Finish(b, 0.65f);
}

Buffer ScreenOpen() {
    Buffer b = Silence(0.32f);
    Add(b, Noise{.length = 0.2f,
                 .amplitude = 0.3f,
                 .lowCutoff = 400,
                 .highCutoffStart = 1200,
                 .highCutoffEnd = 3000,
                 .envelope = Envelope{0.05f, 0.08f, 0.2f, 0.08f},
                 .seed = 5});
    Add(b, Tone{.length = 0.18f,
                .frequency = 600,
                .endFrequency = 900,
                .amplitude = 0.3f,
                .envelope = Envelope{0.02f, 0.08f, 0.2f, 0.08f}});
    return Finish(b, 0.4f);
}

const std::vector<SoundDef>& AllSounds() {
    static const std::vector<SoundDef> sounds = {
        {"Touch", Touch},
        {"ButtonDown", ButtonDown},
        {"ButtonClick", ButtonClick},
        {"CardDraw", CardDraw},
        {"CardFlip", CardFlip},
        {"FishGain1", FishGain1},
        {"FishGain2", FishGain2},
        {"FishGain3", FishGain3},
        {"Gauge", Gauge},
        {"CatSummon", CatSummon},
        {"Win", Win},
        {"ScreenOpen", ScreenOpen},
        {"BGM", BackgroundMusic, true},
    };
    return sounds;
}

}  // namespace SoundSynth
