/*
 * Renders tones and noise sample by sample and mixes them into a caller's buffer. Both Add
 * functions compute a source value, shape it with Level and pass it to Put, which alone decides
 * whether an index is stored, wrapped or dropped. Mixing does not limit the sum, so Normalize
 * belongs after the last Add.
 */
#include "tools/SoundSynth/Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundSynth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The release falls from the level reached at the note's end, not from sustain, so there is no
// jump. With the default envelope and a length of 0.1 s, that level is exp(-0.95) ≈ 0.39, and
// halfway through the release it is about 0.19.
float Level(const Envelope& e, float t, float length) {
    if (t < 0) return 0;
    auto held = [&](float u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0f;
        const float d = u - e.attack;
        const float fall = e.decay > 0 ? std::exp(-d / e.decay) : 0.0f;
        return e.sustain + (1 - e.sustain) * fall;
    };
    if (t < length) return held(t);
    const float r = t - length;
    if (r >= e.release || e.release <= 0) return 0;
    return held(length) * (1 - r / e.release);
}

// Phase counts cycles, and only its fraction matters. The triangle starts at -1 rather than 0, so
// it relies on a nonzero attack for a smooth start.
float Shape(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Soft:
            // The sum of the three sines peaks near 1.08; dividing by 1.2 keeps it below 1.
            return static_cast<float>(std::sin(kTwoPi * p) + 0.25 * std::sin(2 * kTwoPi * p) +
                                      0.08 * std::sin(3 * kTwoPi * p)) /
                   1.2f;
    }
    return 0;
}

void Put(Buffer& out, long index, float value, bool wrap) {
    const long size = static_cast<long>(out.size());
    // Also protects the modulo below from a zero divisor.
    if (size == 0) return;
    if (index >= size) {
        if (!wrap) return;
        index %= size;
    }
    // Negative indexes are dropped even when wrapping.
    if (index >= 0) out[static_cast<size_t>(index)] += value;
}

}  // namespace

int Samples(float seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

Buffer Silence(float seconds) {
    return Buffer(static_cast<size_t>(std::max(0, Samples(seconds))), 0.0f);
}

void Add(Buffer& out, const Tone& tone, bool wrap) {
    const long first = Samples(tone.start);
    const long count = Samples(tone.length + tone.envelope.release);
    const float glideTo = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    // Phase is accumulated from the current frequency, so glides and vibrato bend the pitch
    // without jumps in the wave. Double precision keeps long notes in tune.
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float f = tone.frequency;
        if (glideTo != tone.frequency) {
            // Glides move in pitch (geometrically), the way an ear hears them.
            const float g = tone.length > 0 ? std::min(t / tone.length, 1.0f) : 1.0f;
            f *= std::pow(glideTo / tone.frequency, g);
        }
        if (tone.vibratoHz > 0) {
            const float wobble =
                tone.vibratoDepth * std::sin(static_cast<float>(kTwoPi) * tone.vibratoHz * t);
            // Depth is in semitones: 0.08 moves 440 Hz by about 2 Hz either way.
            f *= std::pow(2.0f, wobble / 12.0f);
        }
        const float v = tone.amplitude * Level(tone.envelope, t, tone.length) * Shape(tone.wave, phase);
        Put(out, first + i, v, wrap);
        phase += f / kSampleRate;
    }
}

void Add(Buffer& out, const Noise& noise, bool wrap) {
    const long first = Samples(noise.start);
    const long count = Samples(noise.length + noise.envelope.release);
    uint32_t state = noise.seed * 747796405u + 2891336453u;
    float low = 0, lowIn = 0, high = 0;
    for (long i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, which vary better than the low ones in this kind of generator
        // and fit a float exactly; the result lies in [-1, 1).
        const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        const float t = static_cast<float>(i) / kSampleRate;
        const float g = noise.length > 0 ? std::min(t / noise.length, 1.0f) : 1.0f;
        // The sweep is linear in Hz, unlike a tone's glide: from 8000 to 2000 it passes 5000
        // halfway.
        const float cutoff = noise.highCutoffStart + (noise.highCutoffEnd - noise.highCutoffStart) * g;
        const float a = 1 - std::exp(-static_cast<float>(kTwoPi) * cutoff / kSampleRate);
        low += a * (white - low);
        float v = low;
        if (noise.lowCutoff > 0) {
            const float b = std::exp(-static_cast<float>(kTwoPi) * noise.lowCutoff / kSampleRate);
            // A one-pole high-pass works on the change of its input, so lowIn must be updated only
            // after this line.
            high = b * (high + v - lowIn);
            lowIn = v;
            v = high;
        }
        Put(out, first + i, noise.amplitude * Level(noise.envelope, t, noise.length) * v, wrap);
    }
}

float Peak(const Buffer& buffer) {
    float peak = 0;
    for (float v : buffer) peak = std::max(peak, std::fabs(v));
    return peak;
}

void Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // Silence, or an empty buffer, would otherwise divide by zero.
    if (current <= 0) return;
    const float gain = peak / current;
    for (float& v : buffer) v *= gain;
}

void FadeTail(Buffer& buffer, float seconds) {
    // A fade longer than the buffer covers all of it. With n = 4 the last samples are scaled by
    // 0.75, 0.5, 0.25 and 0.
    const size_t n = std::min(buffer.size(), static_cast<size_t>(std::max(0, Samples(seconds))));
    for (size_t i = 0; i < n; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace SoundSynth
