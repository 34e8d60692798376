#pragma once
// One playable variant of a sound event: a clip with the volume, pitch and
// start delay of a play, each fixed or drawn at random, and its fades.
// Layers are held by std::shared_ptr: a layer's identity keys the sound
// manager's lists of playing voices, and a voice keeps its layer alive while
// it still counts itself in `playingSamples`.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Tavo::Sound {

class AudioLayer {
  public:
    std::shared_ptr<const engine::AudioClip> clip;  // none: the layer plays nothing
    float volume = 1;                               // 0 to 1; also the level a fade-in rises to
    bool randVolume = false;
    float minRandVolume = 0.5f;
    float maxRandVolume = 1;
    float pitch = 1;
    float random = 0;       // weight in the weighted pick
    float fadeInTime = 0;   // seconds; 0 or less: none
    float fadeOutTime = 0;  // seconds of fade-out when the voice stops
    float randomPitch = 0;  // above 0: a random 0..randomPitch is added to the pitch
    bool randDelay = false;
    float triggerDelay = 0;  // start delay, seconds
    float minTriggerDelay = 0;
    float maxTriggerDelay = 0;
    float startOffset = 0;  // seconds into the clip where playback starts
    bool loop = false;
    int playingSamples = 0;  // voices playing this layer, from their start to their despawn

    // The volume of one play: uniform in [minRandVolume, maxRandVolume] when randVolume, else volume.
    float CurVolume() const;
    // The start delay of one play: uniform in [minTriggerDelay, maxTriggerDelay] when randDelay, else
    // triggerDelay.
    float CurDelay() const;
    // The pitch of one play: pitch plus uniform [0, randomPitch] when randomPitch > 0, else pitch.
    float CurPitch() const;

  private:
    bool _IsLooping() const { return loop; }
    bool _IsRandDelay() const { return randDelay; }
    bool _IsRandPitch() const { return randomPitch > 0; }
    bool _IsRandVolume() const { return randVolume; }
};

using AudioLayerPtr = std::shared_ptr<AudioLayer>;

}  // namespace Tavo::Sound
