#pragma once
// TEMPORARY: the sound calls of the game flow and the pooled objects; the sound library replaces it.
#include "engine/core/Transform.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/Singleton.h"

class SoundManager : public BasePlatform::Pattern::SingletonMB<SoundManager> {
public:
    void PlayBGM() {}
    // TEMPORARY: load, play for a target, and stop an event template; they do nothing yet.
    void LoadEvent(Tavo::Sound::AudioEvent* prefab) { (void)prefab; }
    void PlayEvent(Tavo::Sound::AudioEvent* prefab, engine::Transform* target) { (void)prefab, (void)target; }
    void StopEvent(Tavo::Sound::AudioEvent* prefab, engine::Transform* target) { (void)prefab, (void)target; }
};
