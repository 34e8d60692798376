/*
 * Plays one of two sound events per pointer event, with PlaySound as the single way out for the
 * handlers and for outside callers. Press mode silences only the pointer-down handler; a click
 * plays its sound in either mode.
 */
#include "game/UI/Button/UIButtonSound.h"

#include "engine/core/GameObject.h"
#include "game/System/SoundManager.h"

void UIButtonSound::Fields(engine::FieldVisitor& v) {
    v.Field("startSoundPrefab", startSoundPrefab);
    v.Field("buttonSoundPrefab", buttonSoundPrefab);
}

void UIButtonSound::Awake() {
    SoundManager* sound = SoundManager::Instance();
    // Only the preload is lost here: PlaySound looks the manager up again, so one that appears
    // later is still used.
    if (sound == nullptr) return;
    if (!startSoundPrefab.isEmpty()) sound->LoadEvent(startSoundPrefab);
    if (!buttonSoundPrefab.isEmpty()) sound->LoadEvent(buttonSoundPrefab);
}

void UIButtonSound::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    if (!_isPress) PlaySound(false);
}

void UIButtonSound::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    PlaySound(true);
}

void UIButtonSound::PlaySound(bool endSound) {
    if (!gameObject()->activeInHierarchy()) return;
    const engine::Ref<Tavo::Sound::AudioEvent>& prefab = endSound ? buttonSoundPrefab : startSoundPrefab;
    if (prefab.Get() == nullptr) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEvent(prefab, nullptr);
}
