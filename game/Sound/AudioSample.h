#pragma once
// One pooled voice: a scene object with one mixer voice. SoundManager hands it
// out for a play and takes it back when it despawns itself. It plays a layer of
// a sound event (volume, pitch and start delay fixed or random, fade-in),
// schedules its own stop shortly before the clip ends, fades out and despawns;
// or it plays a bare clip. A 3D voice bound to a target follows the target
// after every frame (it listens to GamePlayManager's late tick).
//
// Timeline of a non-looping play, seconds of scaled game time from the start:
// the clip sounds from `delay` (the mixer's own delayed start); the stop timer
// fires at delay + clip length − min(fadeOutTime, clip length); the fade-out
// lasts fadeOutTime or until the clip falls silent; 0.1 s later the voice
// despawns. Stop timer, fades and that wait stand still while the time scale is 0.
#include <limits>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/task/TaskHandle.h"
#include "game/Defs/GameEnums.h"
#include "game/Sound/AudioLayer.h"
#include "game/System/Listeners.h"

class SoundManager;

namespace Tavo::Sound {

class AudioSample : public engine::Behaviour, public ILateUpdateListener {
  public:
    static constexpr float kDespawnedTime = std::numeric_limits<float>::max();

    // Creates the mixer voice (nothing plays on creation). Called once by the manager.
    void Init();
    // Plays a layer; with a live target the voice is positional and follows it, otherwise it has no position.
    void Play(const AudioLayerPtr& layer, int priority, MixerGroupType group, float maxDistance,
              engine::Transform* target);
    // Plays a layer in space at a fixed point.
    void Play(const AudioLayerPtr& layer, int priority, MixerGroupType group, engine::Vec3 position,
              float maxDistance);
    // Plays a bare clip without position through the effects group, at once, no loop, pitch 1.
    void Play(std::shared_ptr<const engine::AudioClip> clip, float vol);
    // Fades out by the layer's fadeOutTime and despawns; despawns at once when started
    // this frame, for a bare clip, or when the object is inactive.
    void Stop();
    // Ends the voice at once and hands it back to the manager.
    void Despawn();
    void Pause();
    void UnPause();
    // Whether the mixer voice is playing (true through its start delay).
    bool IsPlaying() const;

    // Sets the voice's own volume; equal values change nothing.
    void UpdateVolume(float vol);
    // Sets the ratio applied by the event's container; equal values change nothing.
    void UpdateVolumeRatio(float ratio);
    // Both back to 1, and the source's volume to 1.
    void ResetVolume();
    // Stereo pan, −1 left to 1 right, written every time.
    void UpdatePanner(float pan);
    // Late tick: follows the target while the voice is audible.
    void LateUpdateFrame(float deltaTime) override;

    // Start delay plus the clip's full length of the current play, seconds.
    float Duration() const { return _delay + _length; }
    // The layer being played; null for a bare clip. Kept after a despawn.
    const AudioLayerPtr& CurPlayedLayer() const { return _curPlayedLayer; }
    float CurVolume() const { return _curVolume; }
    float CurVolumeRatio() const { return _curVolumeRatio; }
    engine::Transform* Target() const { return _target.Get(); }
    // The mixer voice; null without an AudioSystem.
    engine::AudioSource* Source() const { return audioSource.get(); }
    // The manager that owns this voice (set when the pool creates it).
    void SetOwner(SoundManager* owner);

    // Scaled game time at which the current play started; kDespawnedTime once despawned.
    float playStartTime = 0;
    std::shared_ptr<engine::AudioSource> audioSource;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void _PlayLayer(const AudioLayerPtr& layer, int priority, MixerGroupType group);
    void _Play(float delay, float fadeOutTime);
    void _ApplyVolume();
    void _SyncPosition();
    void _StopTasks();
    engine::Task _Stop(float time);
    engine::Task _FadeIn(float delay, float volume, float time);
    engine::Task _FadeOut(float time);
    static engine::AudioMixerGroup _Group(MixerGroupType group);

    float _delay = 0;
    float _length = 0;
    AudioLayerPtr _curPlayedLayer;
    engine::TaskHandle _fade;
    engine::TaskHandle _stop;
    engine::Ref<engine::Transform> _target;
    engine::Ref<SoundManager> _owner;
    float _curVolume = 1;
    float _curVolumeRatio = 1;
    bool _registered = false;
};

}  // namespace Tavo::Sound
