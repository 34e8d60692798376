/*
 * Adds sound and a limited lifetime to the pooled object. Awake loads the events, and each spawn
 * starts two independent tasks, one for the sounds and one for the delayed despawn. Both count
 * from the spawn, so a start delay does not lengthen the lifetime.
 */
#include "game/Pooling/DurableObject.h"

#include <memory>

#include "game/System/SoundManager.h"
#include "game/System/TimeManager.h"

void DurableObject::Fields(engine::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("audioEvents", audioEvents);
    v.Field("isDisableStopAudio", isDisableStopAudio);
    v.Field("soundStartDelay", soundStartDelay);
    v.Field("playOneshot", playOneshot);
    v.Field("repeatingCycle", repeatingCycle);
}

void DurableObject::Awake() {
    BaseObject::Awake();
    if (audioEvents.empty()) return;
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    for (const auto& event : audioEvents) {
        // An empty or dead reference in the list is skipped, so the remaining events still load.
        if (auto* e = event.Get()) sound->LoadEvent(e);
    }
}

void DurableObject::OnSpawn(BasePlatform::BaseSystem::BaseObejctPool* instancePool) {
    BaseObject::OnSpawn(instancePool);
    // Drops any schedule still held from before, so two sound loops never run on one object.
    StopTask(_soundSchedule);
    _soundSchedule = StartTask(_SchduledPlayingSound());
    // When the time is up the base task calls the virtual Despawn(), so the override below still
    // gets to stop the sounds.
    if (duration > 0) Despawn(duration);
}

void DurableObject::Despawn() {
    // Done before the base call, which may move the object under the pool's owner or destroy it,
    // while StopEvent needs its transform.
    if (isDisableStopAudio) _StopSound();
    BaseObject::Despawn();
}

engine::Task DurableObject::_SchduledPlayingSound() {
    if (soundStartDelay > 0) {
        co_await engine::WaitPoll(std::make_shared<TimeManager::WaitforIngameTime>(soundStartDelay, false));
    }
    if (playOneshot) {
        _PlaySound();
        co_return;
    }
    // Ends when the object is parked (deactivation stops its tasks) or destroyed.
    while (true) {
        // With a start delay of 0.5, a cycle of 1 and a duration of 3, the sounds play at about
        // 0.5, 1.5 and 2.5 seconds, and the despawn at 3 ends the loop.
        _PlaySound();
        if (repeatingCycle > 0) {
            co_await engine::WaitPoll(
                std::make_shared<TimeManager::WaitforIngameTime>(repeatingCycle, false));
        } else {
            co_await engine::NextFrame();  // a cycle of 0 would never yield
        }
    }
}

void DurableObject::_PlaySound() {
    if (audioEvents.empty()) return;
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    for (const auto& event : audioEvents) {
        if (auto* e = event.Get()) sound->PlayEvent(e, transform());
    }
}

void DurableObject::_StopSound() {
    if (audioEvents.empty()) return;
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    for (const auto& event : audioEvents) {
        // Passes the same transform as PlayEvent did, which ties the stop to this object's sounds.
        if (auto* e = event.Get()) sound->StopEvent(e, transform());
    }
}
