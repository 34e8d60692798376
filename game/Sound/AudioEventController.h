#pragma once
// Plays one sound event on its own object: on creation, each time it is
// enabled, or only when asked, and can stop it when disabled. The event plays
// through SoundManager with this object's transform as the target.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Defs/GameEnums.h"
#include "game/Sound/AudioEvent.h"

namespace Tavo::Sound {

class AudioEventController : public engine::Behaviour {
  public:
    engine::Ref<AudioEvent> soundPrefab;  // the event's template
    SoundPlayType playType = SoundPlayType::OnAwake;
    bool onDisableStop = false;

    // SoundManager::PlayEvent(soundPrefab, own transform).
    virtual void Play();
    // SoundManager::StopEvent(soundPrefab, own transform), when a manager is registered.
    virtual void Stop();

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Loads the event; plays when enabled and playType is OnAwake.
    void Awake() override;
    // Plays when playType is OnEnable.
    void OnEnable() override;
    // Stops when onDisableStop.
    void OnDisable() override;
};

}  // namespace Tavo::Sound
