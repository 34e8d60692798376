#pragma once
// Our own mixer: a pure C++ core that renders interleaved stereo float frames.
// It owns the voices (AudioSource) and a tree of groups, each group a bus with
// a volume. Built with "Master" and its two children "BGM" and "SFX", and the
// exposed dB parameters "MasterVolume", "BGMVolume" and "SFXVolume" that drive
// those three groups (≤ −80 dB is silence, 0 dB unity, at most +20 dB).
//
// Time: the mixer's clock is the number of frames it has rendered. Delays are
// counted on it, and it stands still while the output is paused, so voices and
// delays hold with the output. An offline backend renders in lockstep with the
// frames; a device backend renders from the device callback.
//
// Levels: every change of a group volume, a voice's level or pan, and the
// output pause itself moves along a ramp of releaseFrames() (about 10 ms) so
// nothing clicks or zippers. The output is clamped to [−1, 1].
//
// Threading: Render runs on the audio thread; everything else is for the main
// thread. One lock guards the state; Render takes it once per call.
// Lifetime: a backend holds a reference to its mixer; destroy the backend first.
// Sources may outlive the mixer (they then sound nowhere).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioPosition.h"
#include "engine/audio/AudioSource.h"

namespace engine {

class AudioMixer {
  public:
    static constexpr int kDefaultSampleRate = 48000;

    // A mixer at sampleRate Hz (8000 to 384000; otherwise 48000 with an error line).
    explicit AudioMixer(int sampleRate = kDefaultSampleRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Output frames per second.
    int sampleRate() const;
    // Frames of every ramp and release: sampleRate() / 100.
    int releaseFrames() const;

    // A new, silent voice routed to no group; it leaves the mixer with its last reference.
    std::shared_ptr<AudioSource> CreateSource();

    // The root group, into which everything is mixed.
    AudioMixerGroup master() const;
    // The first group with exactly this name, or no group.
    AudioMixerGroup FindGroup(std::string_view name) const;
    // The group's name; empty for no group or another mixer's group.
    std::string GroupName(AudioMixerGroup group) const;
    // Adds a group under parent (Master when parent is no group) and returns it.
    AudioMixerGroup AddGroup(std::string name, AudioMixerGroup parent);
    // Makes `parameter` a dB volume of group; false when the name is taken or the group unknown.
    bool ExposeVolume(std::string parameter, AudioMixerGroup group);

    // Sets an exposed parameter in dB (clamped to [−80, 20]); false for an unknown name or NaN.
    bool SetFloat(std::string_view name, float dB);
    // Reads an exposed parameter in dB into value; false (value untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& value) const;
    // Puts a parameter back to its default, 0 dB; false for an unknown name.
    bool ClearFloat(std::string_view name);

    // Where positional voices are heard from, in world units (non-finite values are ignored).
    void SetListenerPosition(AudioPosition position);
    // The listener's position; the origin until set.
    AudioPosition listenerPosition() const;

    // Pauses or resumes the whole output (the app going to the background): the
    // output fades out over releaseFrames(), then renders silence with voices,
    // delays and mixer time held; resuming fades back in from the same place.
    void SetOutputPaused(bool paused);
    // True between SetOutputPaused(true) and SetOutputPaused(false), fade included.
    bool isOutputPaused() const;

    // Mixer time: frames rendered while not paused.
    int64_t timeSamples() const;
    // Mixer time in seconds: timeSamples() / sampleRate().
    double time() const;
    // Voices created and not yet released (playing or not).
    int sourceCount() const;

    // Audio thread: writes `frames` interleaved stereo frames (2 × frames floats) to out.
    void Render(float* out, int frames);

  private:
    std::shared_ptr<audio_detail::MixerCore> _core;
};

}  // namespace engine
