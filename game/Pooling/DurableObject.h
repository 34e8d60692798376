#pragma once
// A pooled object with a lifetime: from each spawn it plays its sound events once,
// or again every repeatingCycle, and despawns itself when its duration of game time
// ends. The touch effect is one. All timings are seconds of scaled game time.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "game/Pooling/BaseObject.h"

namespace Tavo::Sound {
class AudioEvent;
}

class DurableObject : public BaseObject {
  public:
    using BaseObject::Despawn;

    // ---- Editor fields (per template) ----
    // Game time from spawn to the object's own despawn; 0 or less: it never despawns itself.
    float duration = 1.0f;
    // The sound event templates it plays, in this order.
    std::vector<engine::Ref<Tavo::Sound::AudioEvent>> audioEvents;
    // Stop the sound events when it is despawned.
    bool isDisableStopAudio = false;
    // Game time from spawn to the first play.
    float soundStartDelay = 0.0f;
    // Play once; false: play again every repeatingCycle until parked or destroyed.
    bool playOneshot = true;
    // Game time between two plays when repeating (0 or less: every frame).
    float repeatingCycle = 1.0f;

    void Fields(engine::FieldVisitor& v) override;

    // As the base, then starts the sound schedule and, when duration > 0, Despawn(duration).
    void OnSpawn(BasePlatform::BaseSystem::BaseObejctPool* instancePool) override;
    // Stops the sounds first when isDisableStopAudio, then the base Despawn().
    void Despawn() override;

  protected:
    // Creation: as the base; preloads every sound event.
    void Awake() override;

    // SoundManager::PlayEvent / StopEvent(event, own transform) for each event in
    // order; nothing without events or without a sound manager.
    virtual void _PlaySound();
    virtual void _StopSound();

  private:
    engine::Task _SchduledPlayingSound();

    engine::TaskHandle _soundSchedule;
};
