#pragma once
// One voice of the mixer: a clip with its volume, pitch, loop, pan, position
// and output group, and the controls to play it. Made by AudioMixer::CreateSource
// and shared by std::shared_ptr; when the last reference goes, the voice leaves
// the mixer (a sound still playing fades out over the release time first).
//
// Rules (kept the way a mature component engine keeps them):
// - Setters may be called at any time; a change of volume, pan, position or
//   group reaches the output within one release ramp (about 10 ms), pitch and
//   loop at the next mixed block. Out-of-range values are clamped; NaN is ignored.
// - Play starts the clip from time() (0 unless SetTime was called) at once;
//   PlayDelayed starts it after a delay counted in mixer time (samples rendered),
//   so the offline backend places it on an exact sample.
// - isPlaying() is true from Play or PlayDelayed, through the delay, until the
//   clip ends (never for a looping clip) or Stop; false while paused.
// - Stop, Pause, a restart and SetClip during play end the sound with a
//   release ramp of about 10 ms (no click); isPlaying() turns false at once, and
//   the voice can play again straight away. UnPause ramps back in over the same time.
// - Positional sound (spatial blend above 0): gain falls linearly from 1 at
//   MinDistance to 0 at MaxDistance from the listener; pan follows the
//   listener-relative x direction, dx / max(distance, MinDistance), added to PanStereo.
// Thread-safe; meant for the main thread. Never call it from the audio thread.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioPosition.h"

namespace engine {

namespace audio_detail {
class MixerCore;
struct Voice;
}  // namespace audio_detail

class AudioSource {
  public:
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The clip to play (null: none). Changing it while playing stops the voice.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The clip set last; kept after the voice ends.
    std::shared_ptr<const AudioClip> clip() const;
    // Linear volume in [0, 1]; 1 plays the clip at its own level. Default 1.
    void SetVolume(float volume);
    float volume() const;
    // Playback speed and pitch together, clamped to [0.01, 4]; 2 plays an octave up in half the time.
    void SetPitch(float pitch);
    float pitch() const;
    // Whether the clip repeats until stopped; may change while playing. Default false.
    void SetLoop(bool loop);
    bool loop() const;
    // Stereo pan in [−1 (left), 1 (right)]; 0 keeps both sides at full level. Default 0.
    void SetPanStereo(float pan);
    float panStereo() const;
    // 0: plain 2D (the default); 1: fully positional; in between blends the two.
    void SetSpatialBlend(float blend);
    float spatialBlend() const;
    // Position in world units, heard relative to the mixer's listener when positional.
    void SetPosition(AudioPosition position);
    AudioPosition position() const;
    // Start of the roll-off in world units (≥ 0, default 1); MaxDistance is kept above it.
    void SetMinDistance(float distance);
    float minDistance() const;
    // End of the roll-off, where the voice falls silent (default 500); kept above MinDistance.
    void SetMaxDistance(float distance);
    float maxDistance() const;
    // Priority number in [0, 256], smaller is more important (default 128); the mixer
    // only keeps it, for callers that rank voices.
    void SetPriority(int priority);
    int priority() const;
    // The group the voice plays through; no group plays into Master (with a warning once per clip).
    void SetOutputGroup(AudioMixerGroup group);
    AudioMixerGroup outputGroup() const;
    // While playing: moves to `seconds` into the clip. Otherwise: where the next Play
    // starts (used once; Stop and a clip change put it back to 0). Beyond the end a
    // non-looping clip ends at once and a looping one wraps.
    void SetTime(float seconds);
    // Seconds into the clip of the playing position, or where the next Play starts.
    float time() const;

    // Starts the clip now (restarting it when already playing). Without a clip: a warning, nothing plays.
    void Play();
    // Starts the clip after `delay` seconds of mixer time (negative counts as 0).
    void PlayDelayed(float delay);
    // Ends the voice with a short release; harmless when not playing.
    void Stop();
    // Holds the voice where it is (a delay stops counting too); harmless when not playing.
    void Pause();
    // Resumes a paused voice from where it stopped; harmless otherwise.
    void UnPause();
    // True from Play through the delay until the end or Stop, false while paused.
    bool isPlaying() const;
    // True between Pause and UnPause (or the next Play or Stop).
    bool isPaused() const;

  private:
    friend class AudioMixer;
    AudioSource(std::shared_ptr<audio_detail::MixerCore> core, audio_detail::Voice* voice);

    std::shared_ptr<audio_detail::MixerCore> _core;
    audio_detail::Voice* _voice;  // owned by _core, removed in the destructor
};

}  // namespace engine
