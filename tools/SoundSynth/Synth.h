#pragma once
// The synthesiser's building blocks: mono float buffers at one sample rate,
// tones (sine, triangle, soft) with an attack-decay-sustain-release envelope,
// an optional glide and vibrato, filtered noise, and level helpers. Everything
// is deterministic: the same call gives the same samples on every machine.
#include <cstdint>
#include <vector>

namespace SoundSynth {

inline constexpr int kSampleRate = 48000;

using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Soft };  // Soft: sine with a little second and third harmonic

struct Envelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds of the exponential fall towards sustain
    float sustain = 0.0f;   // level held until the note's end (0 to 1)
    float release = 0.05f;  // seconds of the fall to silence after the note's end
};

struct Tone {
    float start = 0;         // seconds into the buffer
    float length = 0.1f;     // seconds from start to release
    float frequency = 440;   // Hz at the start
    float endFrequency = 0;  // Hz at the end of the length (0: no glide)
    float amplitude = 0.5f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float vibratoHz = 0;     // 0: none
    float vibratoDepth = 0;  // in semitones
};

struct Noise {
    float start = 0;
    float length = 0.1f;
    float amplitude = 0.3f;
    float lowCutoff = 0;           // high-pass corner, Hz (0: none)
    float highCutoffStart = 8000;  // low-pass corner at the start, Hz
    float highCutoffEnd = 8000;    // and at the end (a sweep between)
    Envelope envelope;
    uint32_t seed = 1;
};

// Seconds to samples at kSampleRate.
int Samples(float seconds);
// The frequency of a MIDI note number (69 is A4, 440 Hz).
float MidiToHz(float note);
// A silent buffer of the given length in seconds.
Buffer Silence(float seconds);
// Adds a tone; samples past the end are dropped, or wrapped to the start when wrap is set (loops).
void Add(Buffer& out, const Tone& tone, bool wrap = false);
// Adds filtered noise, the same way.
void Add(Buffer& out, const Noise& noise, bool wrap = false);
// The largest absolute sample.
float Peak(const Buffer& buffer);
// Scales the buffer so its peak is `peak` (a silent buffer stays silent).
void Normalize(Buffer& buffer, float peak);
// Fades the last `seconds` linearly to 0 (clean ends for one-shot sounds).
void FadeTail(Buffer& buffer, float seconds);

}  // namespace SoundSynth
