/*
 * Describes the short sound effects as data and renders them with one shared routine. Each effect
 * has a recipe function that lists its tones and noise bursts, and a public function that passes
 * this recipe to Render. Chime, Run and Join build the recipes that repeat a pattern of notes.
 * AllSounds pairs the names with the public functions and adds the background music, so a new
 * effect needs a recipe, a public function and an entry there.
 */
#include "tools/SoundSynth/Effects.h"

#include <initializer_list>
#include <vector>

#include "tools/SoundSynth/Music.h"

namespace SoundSynth {

namespace {

// One effect as data: its length, the tones and noise bursts mixed into it,
// and the peak it is normalised to (effects leave room for several at once).
struct Recipe {
    float seconds;
    float peak;
    std::vector<Tone> tones;
    // The empty default lets a recipe made of tones alone leave this part out.
    std::vector<Noise> noises = {};
};

// Mixes all parts into one silent buffer, then fades the end and normalises. Normalising comes
// last so that the peak is set on the finished mix; the amplitudes in a recipe therefore only
// balance its parts against each other, and doubling all of them would not make the effect louder.
Buffer Render(const Recipe& r) {
    Buffer b = Silence(r.seconds);
    for (const Tone& t : r.tones) Add(b, t);
    for (const Noise& n : r.noises) Add(b, n);
    FadeTail(b, 0.01f);
    Normalize(b, r.peak);
    return b;
}

// The envelope shared by the short struck sounds: the first and third values are fixed, and
// callers choose just the decay and the release.
Envelope Pluck(float decay, float release = 0.04f) {
    return Envelope{0.004f, decay, 0.0f, release};
}

// A bright two-note chime, the sound of fish arriving; notes are MIDI numbers.
Recipe Chime(float first, float second) {
    // The second note enters 0.06 s after the first and overlaps it. The third tone is the second
    // note 12 semitones, one octave, higher, at about a quarter of its amplitude, which adds
    // brightness without being heard as a third note. The last tone ends at 0.06 + 0.32 = 0.38 s,
    // inside the 0.45 s buffer.
    return {0.45f,
            0.6f,
            {Tone{.start = 0.0f,
                  .length = 0.30f,
                  .frequency = MidiToHz(first),
                  .amplitude = 0.5f,
                  .wave = Wave::Triangle,
                  .envelope = Pluck(0.09f)},
             Tone{.start = 0.06f,
                  .length = 0.32f,
                  .frequency = MidiToHz(second),
                  .amplitude = 0.5f,
                  .wave = Wave::Triangle,
                  .envelope = Pluck(0.12f)},
             Tone{.start = 0.06f,
                  .length = 0.30f,
                  .frequency = MidiToHz(second + 12),
                  .amplitude = 0.12f,
                  .envelope = Pluck(0.08f)}}};
}

// Notes one after another, `spacing` seconds apart, all of one kind.
std::vector<Tone> Run(std::initializer_list<float> notes, float start, float spacing, Tone kind) {
    // kind is a private copy used as a stamp: its start and frequency are overwritten for each
    // note and the rest is shared. Five notes from 0 with spacing 0.09 start at 0, 0.09, 0.18,
    // 0.27 and 0.36 s. A spacing of 0 starts all notes together, which makes a chord.
    std::vector<Tone> tones;
    for (float note : notes) {
        kind.start = start;
        kind.frequency = MidiToHz(note);
        tones.push_back(kind);
        start += spacing;
    }
    return tones;
}

// Takes a by value so that it can be extended and returned while the caller's list stays as it
// was. The order of the parts does not matter for timing, since each tone carries its own start.
std::vector<Tone> Join(std::vector<Tone> a, const std::vector<Tone>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A single quick tone that falls from 1400 to 900. Fields left out, here and in the other recipes,
// keep the defaults of Tone, and those given must follow its declaration order, as C++ requires of
// designated initialisers.
Recipe TouchRecipe() {
    return {0.12f,
            0.5f,
            {Tone{.length = 0.08f,
                  .frequency = 1400,
                  .endFrequency = 900,
                  .amplitude = 0.6f,
                  .envelope = Pluck(0.025f, 0.02f)}}};
}

// Lower, shorter and quieter than ButtonClickRecipe, so that press and click can be told apart
// when one follows the other.
Recipe ButtonDownRecipe() {
    return {0.08f,
            0.45f,
            {Tone{.length = 0.05f,
                  .frequency = 700,
                  .endFrequency = 600,
                  .amplitude = 0.5f,
                  .wave = Wave::Soft,
                  .envelope = Pluck(0.02f, 0.02f)}}};
}

// Two notes seven semitones apart (MIDI 81 and 88, a fifth), the upper one softer and 4 ms later,
// with a 12 ms noise burst at the start that gives the click its edge.
Recipe ButtonClickRecipe() {
    return {0.15f,
            0.55f,
            {Tone{.length = 0.08f,
                  .frequency = MidiToHz(81),
                  .amplitude = 0.45f,
                  .wave = Wave::Triangle,
                  .envelope = Pluck(0.04f)},
             Tone{.start = 0.004f,
                  .length = 0.07f,
                  .frequency = MidiToHz(88),
                  .amplitude = 0.2f,
                  .envelope = Pluck(0.03f)}},
            {Noise{.length = 0.012f,
                   .amplitude = 0.15f,
                   .lowCutoff = 1500,
                   .highCutoffStart = 6000,
                   .highCutoffEnd = 3000,
                   .envelope = Pluck(0.006f, 0.005f),
                   .seed = 3}}};
}

// The noise opens up as its high cutoff climbs from 700 to 4500, while a quieter tone rises with
// it from 380 to 720. The tone starts 0.03 s late, so the noise is heard first.
Recipe CardDrawRecipe() {
    return {0.4f,
            0.55f,
            {Tone{.start = 0.03f,
                  .length = 0.22f,
                  .frequency = 380,
                  .endFrequency = 720,
                  .amplitude = 0.25f,
                  .envelope = Envelope{0.04f, 0.1f, 0.3f, 0.08f}}},
            {Noise{.length = 0.28f,
                   .amplitude = 0.5f,
                   .lowCutoff = 300,
                   .highCutoffStart = 700,
                   .highCutoffEnd = 4500,
                   .envelope = Envelope{0.06f, 0.12f, 0.2f, 0.08f},
                   .seed = 7}}};
}

// The reverse movement of CardDrawRecipe in a much shorter time: both the tone and the high cutoff
// of the noise fall.
Recipe CardFlipRecipe() {
    return {0.16f,
            0.5f,
            {Tone{.length = 0.03f,
                  .frequency = 1800,
                  .endFrequency = 1500,
                  .amplitude = 0.2f,
                  .envelope = Pluck(0.012f, 0.01f)}},
            {Noise{.length = 0.06f,
                   .amplitude = 0.5f,
                   .lowCutoff = 1200,
                   .highCutoffStart = 5000,
                   .highCutoffEnd = 2500,
                   .envelope = Pluck(0.03f, 0.03f),
                   .seed = 11}}};
}

// One long rising tone with a vibrato of 9 Hz on top, so the climb from 480 to 1150 wavers instead
// of sliding evenly.
Recipe GaugeRecipe() {
    return {0.55f,
            0.45f,
            {Tone{.length = 0.42f,
                  .frequency = 480,
                  .endFrequency = 1150,
                  .amplitude = 0.4f,
                  .wave = Wave::Soft,
                  .envelope = Envelope{0.03f, 0.3f, 0.5f, 0.1f},
                  .vibratoHz = 9,
                  .vibratoDepth = 0.25f}}};
}

Recipe CatSummonRecipe() {
    // A rising C major arpeggio over a soft chord, then sparkles.
    const Tone arpeggio{
        .length = 0.5f, .amplitude = 0.35f, .wave = Wave::Triangle, .envelope = Pluck(0.35f, 0.2f)};
    const Tone chord{.length = 0.9f, .amplitude = 0.14f, .envelope = Envelope{0.25f, 0.6f, 0.5f, 0.4f}};
    const Tone sparkle{.length = 0.15f, .amplitude = 0.08f, .envelope = Pluck(0.08f, 0.05f)};
    // The sparkles start at 0.5 s, after the last arpeggio note has begun at 4 * 0.09 = 0.36 s.
    // Their fifth note begins at 0.5 + 4 * 0.13 = 1.02 s and ends at 1.17 s, within the 1.6 s
    // buffer. Adding notes or widening a spacing means checking these sums again.
    return {
        1.6f, 0.6f,
        Join(Join(Run({72, 76, 79, 84, 88}, 0.0f, 0.09f, arpeggio), Run({60, 64, 67}, 0.05f, 0.0f, chord)),
             Run({96, 100, 103, 98, 101}, 0.5f, 0.13f, sparkle))};
}

Recipe WinRecipe() {
    // G4 C5 E5, then the chord over a low C.
    const Tone lead{.length = 0.11f, .amplitude = 0.35f, .wave = Wave::Triangle, .envelope = Pluck(0.15f)};
    const Tone chord{.length = 0.9f,
                     .amplitude = 0.2f,
                     .wave = Wave::Triangle,
                     .envelope = Envelope{0.02f, 0.5f, 0.35f, 0.4f},
                     .vibratoHz = 5.5f,
                     .vibratoDepth = 0.12f};
    const Tone bass{.length = 0.8f, .amplitude = 0.25f, .envelope = Envelope{0.01f, 0.4f, 0.3f, 0.3f}};
    // The lead notes start at 0, 0.12 and 0.24 s, so 0.36 s is where a fourth would fall, and the
    // chord and bass enter together there. A change of the lead's spacing has to be carried into
    // both of these starts.
    return {1.8f, 0.65f,
            Join(Join(Run({67, 72, 76}, 0.0f, 0.12f, lead), Run({72, 76, 79, 84}, 0.36f, 0.0f, chord)),
                 Run({48}, 0.36f, 0.0f, bass))};
}

// Tone and noise rise together, as in CardDrawRecipe, but within a smaller range and to a lower
// peak.
Recipe ScreenOpenRecipe() {
    return {0.32f,
            0.4f,
            {Tone{.length = 0.18f,
                  .frequency = 600,
                  .endFrequency = 900,
                  .amplitude = 0.3f,
                  .envelope = Envelope{0.02f, 0.08f, 0.2f, 0.08f}}},
            {Noise{.length = 0.2f,
                   .amplitude = 0.3f,
                   .lowCutoff = 400,
                   .highCutoffStart = 1200,
                   .highCutoffEnd = 3000,
                   .envelope = Envelope{0.05f, 0.08f, 0.2f, 0.08f},
                   .seed = 5}}};
}

}  // namespace

Buffer Touch() {
    return Render(TouchRecipe());
}
Buffer ButtonDown() {
    return Render(ButtonDownRecipe());
}
Buffer ButtonClick() {
    return Render(ButtonClickRecipe());
}
Buffer CardDraw() {
    return Render(CardDrawRecipe());
}
Buffer CardFlip() {
    return Render(CardFlipRecipe());
}
// The three fish sounds are the same chime moved up by two semitones each time: 84, 86 and 88,
// with the second note seven semitones above the first in each.
Buffer FishGain1() {
    return Render(Chime(84, 91));
}  // C6, G6
Buffer FishGain2() {
    return Render(Chime(86, 93));
}  // D6, A6
Buffer FishGain3() {
    return Render(Chime(88, 95));
}  // E6, B6
Buffer Gauge() {
    return Render(GaugeRecipe());
}
Buffer CatSummon() {
    return Render(CatSummonRecipe());
}
Buffer Win() {
    return Render(WinRecipe());
}
Buffer ScreenOpen() {
    return Render(ScreenOpenRecipe());
}

// The list is built once, at the first call, and later calls return the same one, so the reference
// stays valid while the program runs. It stores the functions themselves, so no sound is rendered
// until a caller invokes an entry.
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
        {"BGM", BackgroundMusic, 0.5f},
    };
    return sounds;
}

}  // namespace SoundSynth
