/*
 * Builds the loop as a mix of tones in one buffer of exactly the loop's length. BackgroundMusic
 * walks the chord table bar by bar, handing each chord to the pad, bass and arpeggio, then lays
 * the melody table over the whole. Every layer adds with wrapping on, so the tail of the last bar
 * lands on the first. Levels are set against each other and scaled together once, at the end.
 */
#include "tools/SoundSynth/Music.h"

#include <array>
#include <cstddef>

namespace SoundSynth {

namespace {

// At 96 beats a minute a beat is 60 / 96 = 0.625 s and a bar 2.5 s.
constexpr float kBeat = 60.0f / kBeatsPerMinute;
constexpr float kBar = 4 * kBeat;
constexpr float kMusicPeak = 0.45f;  // about −7 dBFS: room for the effects on top

struct Chord {
    std::array<float, 3> notes;  // MIDI, the voicing of the pad
    float root;                  // MIDI of the bass
};

// The pad notes all lie between 59 and 69, so the voices move by small steps from chord to chord
// while the bass root moves on its own.
constexpr Chord C{{60, 64, 67}, 48};
constexpr Chord Am{{60, 64, 69}, 45};
constexpr Chord F{{60, 65, 69}, 41};
constexpr Chord G{{59, 62, 67}, 43};
constexpr Chord Em{{59, 64, 67}, 40};

// One chord per bar. A shorter list would still compile and leave zeroed chords at the end, so
// change it together with kBars.
constexpr std::array<Chord, kBars> kChords{C, Am, F, G, C, Am, F, G, F, G, Em, Am, F, G, C, G};

struct Note {
    int bar;
    float beat;   // offset in the bar
    float beats;  // length
    float note;   // MIDI
};

// A simple tune on the C major scale, one phrase every four bars; one bar a line.
// clang-format off
constexpr Note kMelody[] = {
    {0, 0, 1, 76},    {0, 1, 1, 79},    {0, 2, 0.5f, 81}, {0, 2.5f, 0.5f, 79}, {0, 3, 1, 76},
    {1, 0, 1.5f, 72}, {1, 1.5f, 0.5f, 74}, {1, 2, 2, 76},
    {2, 0, 1, 81},    {2, 1, 1, 79},    {2, 2, 1, 77},    {2, 3, 1, 76},
    {3, 0, 1.5f, 74}, {3, 1.5f, 0.5f, 76}, {3, 2, 2, 74},
    {4, 0, 1, 76},    {4, 1, 1, 79},    {4, 2, 1, 84},    {4, 3, 1, 79},
    {5, 0, 1.5f, 81}, {5, 1.5f, 0.5f, 79}, {5, 2, 2, 76},
    {6, 0, 1, 77},    {6, 1, 1, 81},    {6, 2, 1, 79},    {6, 3, 1, 77},
    {7, 0, 3, 74},
    {8, 0, 1, 84},    {8, 1, 1, 81},    {8, 2, 2, 77},
    {9, 0, 1, 79},    {9, 1, 1, 74},    {9, 2, 2, 79},
    {10, 0, 1, 76},   {10, 1, 1, 79},   {10, 2, 1, 83},   {10, 3, 1, 79},
    {11, 0, 3, 81},
    {12, 0, 1, 81},   {12, 1, 1, 84},   {12, 2, 1, 81},   {12, 3, 1, 77},
    {13, 0, 1, 79},   {13, 1, 1, 83},   {13, 2, 2, 79},
    {14, 0, 1, 76},   {14, 1, 1, 74},   {14, 2, 2, 72},
    {15, 0, 2, 74},   {15, 2, 1, 71},   {15, 3, 1, 74},
};
// clang-format on

void AddPad(Buffer& out, int bar, const Chord& chord) {
    // The 0.7 s release rings into the next bar, under the 0.35 s attack of the next chord.
    for (float note : chord.notes) {
        Add(out,
            Tone{.start = bar * kBar,
                 .length = kBar,
                 .frequency = MidiToHz(note),
                 .amplitude = 0.12f,
                 .wave = Wave::Soft,
                 .envelope = Envelope{0.35f, 1.2f, 0.6f, 0.7f}},
            true);
    }
}

// Each note lasts 1.6 × 0.625 = 1 s plus 0.2 s of release, so it ends just before the next one
// 1.25 s later.
void AddBass(Buffer& out, int bar, const Chord& chord) {
    for (int beat : {0, 2}) {
        Add(out,
            Tone{.start = bar * kBar + beat * kBeat,
                 .length = 1.6f * kBeat,
                 .frequency = MidiToHz(chord.root),
                 .amplitude = 0.3f,
                 .wave = Wave::Soft,
                 .envelope = Envelope{0.01f, 0.45f, 0.25f, 0.2f}},
            true);
    }
}

// Eighth notes up and down the chord an octave above the pad, quietly.
void AddArpeggio(Buffer& out, int bar, const Chord& chord) {
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int i = 0; i < 8; ++i) {
        const float note = chord.notes[static_cast<size_t>(kPattern[i])] + 12;
        Add(out,
            Tone{.start = bar * kBar + i * kBeat / 2,
                 .length = kBeat / 2,
                 .frequency = MidiToHz(note),
                 .amplitude = 0.07f,
                 .wave = Wave::Triangle,
                 .envelope = Envelope{0.004f, 0.18f, 0.0f, 0.1f}},
            true);
    }
}

// The factor 0.92 starts the release before the next note: a one-beat note is held for 0.575 s.
// The last note starts at 39.375 s and rings until 40.2 s, so 0.2 s wraps to the start.
void AddMelody(Buffer& out) {
    for (const Note& n : kMelody) {
        Add(out,
            Tone{.start = n.bar * kBar + n.beat * kBeat,
                 .length = n.beats * kBeat * 0.92f,
                 .frequency = MidiToHz(n.note),
                 .amplitude = 0.2f,
                 .wave = Wave::Sine,
                 .envelope = Envelope{0.03f, 0.6f, 0.55f, 0.25f},
                 .vibratoHz = 5,
                 .vibratoDepth = 0.08f},
            true);
    }
}

}  // namespace

float MusicLength() {
    return kBars * kBar;
}

Buffer BackgroundMusic() {
    Buffer out = Silence(MusicLength());
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        AddPad(out, bar, chord);
        AddBass(out, bar, chord);
        AddArpeggio(out, bar, chord);
    }
    AddMelody(out);
    // Must come after every layer, since the peak of the sum is known only then.
    Normalize(out, kMusicPeak);
    return out;
}

}  // namespace SoundSynth
