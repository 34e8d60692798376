/*
 * Connects an object's life cycle to SoundManager: Awake loads the event and OnEnable may play it,
 * each according to playType. Play and Stop pass the same template and transform, so a stop names
 * the same pair as its play.
 */
#include "game/Sound/AudioEventController.h"

#include "game/System/SoundManager.h"

namespace Tavo::Sound {

void AudioEventController::Fields(engine::FieldVisitor& v) {
    v.Field("soundPrefab", soundPrefab);
    v.Field("playType", playType);
    v.Field("onDisableStop", onDisableStop);
}

void AudioEventController::Awake() {
    // Loading comes before the possible play below, and happens for every playType.
    if (SoundManager* manager = SoundManager::Instance()) manager->LoadEvent(soundPrefab.Get());
    if (enabled() && playType == SoundPlayType::OnAwake) Play();
}

void AudioEventController::OnEnable() {
    if (playType == SoundPlayType::OnEnable) Play();
}

void AudioEventController::OnDisable() {
    if (onDisableStop) Stop();
}

void AudioEventController::Play() {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayEvent(soundPrefab.Get(), transform());
}

void AudioEventController::Stop() {
    // Disabling can happen when no manager is registered; Stop then does nothing.
    if (SoundManager::CheckInstance()) SoundManager::Instance()->StopEvent(soundPrefab.Get(), transform());
}

}  // namespace Tavo::Sound
