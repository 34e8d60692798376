#pragma once
// SoundManager's handle on the one instance of a sound event template. Every
// load, play and stop of the template goes through it, whatever the target. It
// remembers the target of the last play and the last voice started, and
// applies a volume ratio and a stereo pan to all the voices of its event.
// Owned by SoundManager (shared, so the music controller may keep it); once
// the manager released its events, the instance is gone and every call does nothing.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/Sound/AudioEvent.h"
#include "game/Sound/AudioSample.h"

class EventContainer {
  public:
    // Keeps prefab as the key and clones it under parent with local placement.
    EventContainer(Tavo::Sound::AudioEvent* prefab, engine::Transform* parent);

    // The template this container plays (the key).
    engine::Ref<Tavo::Sound::AudioEvent> audioPrefab;
    // The target of the last play; cleared by Stop and by a positional play.
    engine::Ref<engine::Transform> target;

    // Plays the instance for t (may be null), then ratio 1 and pan 0 on the event's voices.
    void Play(engine::Transform* t);
    // Plays the instance at a point in space, then ratio 1 and pan 0.
    void Play(engine::Vec3 p);
    // Applies ratio to every playing voice of the event when it differs from the last one.
    void UpdateVolumeRatio(float ratio);
    // Applies pan to every playing voice of the event when it differs from the last one.
    void UpdatePanner(float pan);
    // Clears the target and stops every voice of the event (with their fades).
    void Stop();
    void Pause();
    void Unpause();

    // The event instance that really plays; null once released.
    Tavo::Sound::AudioEvent* AudioInstance() const { return _instance.Get(); }
    // The voice started by the last play; null when that play started none.
    Tavo::Sound::AudioSample* Sampler() const { return _sampler.Get(); }
    // The ratio last applied.
    float CurVolume() const { return _curVolumeRatio; }
    float CurPanner() const { return _curPanner; }

  private:
    engine::Ref<Tavo::Sound::AudioEvent> _instance;
    engine::Ref<Tavo::Sound::AudioSample> _sampler;
    float _curVolumeRatio = 1;
    float _curPanner = 0;
};
