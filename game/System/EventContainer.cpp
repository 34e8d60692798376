/*
 * Controls one clone of a sound event template and passes volume ratio and pan to SoundManager for
 * each of the clone's layers. Each call resolves _instance afresh instead of keeping a pointer, so
 * a clone that has been released is simply skipped. Both Play overloads start the voice first and
 * then return ratio and pan to neutral.
 */
#include "game/System/EventContainer.h"

#include "engine/core/Instantiate.h"
#include "game/System/SoundManager.h"

EventContainer::EventContainer(Tavo::Sound::AudioEvent* prefab, engine::Transform* parent)
    : audioPrefab(prefab) {
    if (prefab) _instance = engine::Instantiate(prefab, parent, false);
}

void EventContainer::Play(engine::Transform* t) {
    target = t;
    Tavo::Sound::AudioEvent* instance = _instance.Get();
    // A play without an instance also clears the sampler, so Sampler() does not report a voice
    // from an earlier play.
    _sampler = instance ? instance->Play(t) : nullptr;
    UpdateVolumeRatio(1);
    UpdatePanner(0);
}

void EventContainer::Play(engine::Vec3 p) {
    // A sound played at a point follows no transform, so the earlier target is dropped.
    target = nullptr;
    Tavo::Sound::AudioEvent* instance = _instance.Get();
    _sampler = instance ? instance->Play(p) : nullptr;
    UpdateVolumeRatio(1);
    UpdatePanner(0);
}

void EventContainer::UpdateVolumeRatio(float ratio) {
    if (ratio == _curVolumeRatio) return;
    _curVolumeRatio = ratio;
    Tavo::Sound::AudioEvent* instance = _instance.Get();
    SoundManager* manager = SoundManager::Instance();
    if (!instance || !manager) return;
    for (const auto& layer : instance->layers) manager->UpdateVolumeRatio(layer, ratio);
}

void EventContainer::UpdatePanner(float pan) {
    if (pan == _curPanner) return;
    _curPanner = pan;
    Tavo::Sound::AudioEvent* instance = _instance.Get();
    SoundManager* manager = SoundManager::Instance();
    if (!instance || !manager) return;
    for (const auto& layer : instance->layers) manager->UpdatePanner(layer, pan);
}

void EventContainer::Stop() {
    target = nullptr;
    if (Tavo::Sound::AudioEvent* instance = _instance.Get()) instance->Stop();
}

void EventContainer::Pause() {
    if (Tavo::Sound::AudioEvent* instance = _instance.Get()) instance->Pause();
}

void EventContainer::Unpause() {
    if (Tavo::Sound::AudioEvent* instance = _instance.Get()) instance->UnPause();
}
