/*
 * Turns a music address into a playing event container and moves that container's volume ratio
 * frame by frame. The play and fade-out coroutines share one container and one task handle, and
 * each outside request stops the running task before starting its own. The container is stored
 * before its fade-in and dropped only after its fade-out, so a task stopped midway leaves it for
 * the next one to take over.
 */
#include "game/Sound/BGMController.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/Defs/DefsNames.h"
#include "game/Sound/AudioSample.h"
#include "game/System/EventContainer.h"
#include "game/System/ResourceManager.h"
#include "game/System/SoundManager.h"

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Real frame time: music fades must not stop with the game's time scale.
float RealDelta() {
    return engine::Time::unscaledDeltaTime();
}
}  // namespace

void BGMController::Fields(engine::FieldVisitor& v) {
    v.Field("_fadeDuration", _fadeDuration);
}

float BGMController::FadeSpeed() const {
    // A duration of 4 gives 0.25; 20 gives 0.05, raised to 0.1. The floor also keeps the fade
    // loops moving on a negative duration.
    return std::max(Clamp01(1.0f / _fadeDuration), 0.1f);
}

void BGMController::PlayBGM() {
    PlayBGM(DefsSound::bgm_path);
}

Tavo::Sound::AudioEvent* BGMController::_LoadMusic(const std::string& key) {
    if (ResourceManager* resources = ResourceManager::Instance()) {
        return resources->LoadAssetFromPrefab<Tavo::Sound::AudioEvent>(key);
    }
    // Without the game's loader (tools, tests) the catalog is asked directly.
    engine::GameObject* prefab = engine::Assets::LoadTemplate(key);
    return prefab ? prefab->GetComponent<Tavo::Sound::AudioEvent>() : nullptr;
}

void BGMController::PlayBGM(std::string_view key) {
    Tavo::Sound::AudioEvent* prefab = _LoadMusic(std::string(key));
    // The lookup comes before the stop, so a failed one leaves the running fade alone.
    if (!prefab) return;
    _StopFading();
    _fading = StartTask(_PlayBGM(engine::Ref<Tavo::Sound::AudioEvent>(prefab)));
}

void BGMController::FadeOut() {
    _StopFading();
    _fading = StartTask(_FadeOut());
}

void BGMController::Pause() {
    if (_bgmContainer) _bgmContainer->Pause();
}

void BGMController::Unpause() {
    if (_bgmContainer) _bgmContainer->Unpause();
}

void BGMController::_StopFading() {
    if (_fading) StopTask(_fading);
    _fading.Reset();
}

engine::Task BGMController::_PlayBGM(engine::Ref<Tavo::Sound::AudioEvent> prefab) {
    SoundManager* manager = SoundManager::Instance();
    if (!manager || !prefab) co_return;
    manager->LoadEvent(prefab.Get());
    const float speed = FadeSpeed();
    // This own reference keeps the old container alive across the frames the task sleeps through.
    std::shared_ptr<EventContainer> current = _bgmContainer;
    float v = current ? current->CurVolume() : 0.0f;
    if (current) {
        while (v > 0) {
            v = Clamp01(v - speed * RealDelta());
            current->UpdateVolumeRatio(v);
            co_await engine::NextFrame();
        }
        // Needed when the music already stood at 0 and the loop never ran.
        current->UpdateVolumeRatio(0);
    }

    // The manager or the template may have gone during the fade, so both are checked again.
    manager = SoundManager::Instance();
    if (!manager || !prefab) co_return;
    _bgmContainer = manager->PlayEvent(prefab.Get(), static_cast<engine::Transform*>(nullptr));
    std::shared_ptr<EventContainer> playing = _bgmContainer;
    if (!playing) co_return;
    // v is 0 here, after a fade-out or with no old music, so the new music rises from silence.
    while (v < 1) {
        v = Clamp01(v + speed * RealDelta());
        playing->UpdateVolumeRatio(v);
        co_await engine::NextFrame();
    }
    playing->UpdateVolumeRatio(1);

    if (prefab->layers.size() < 2) co_return;
    Tavo::Sound::AudioSample* sampler = playing->Sampler();
    if (!sampler) {
        // Without a voice there is no clip time to wait for: replaying at once
        // would spin every frame, so the music stops here.
        engine::Log::Errorf("[Sound] the music {} started no voice; it is not replayed",
                            prefab->gameObject()->name);
        co_return;
    }
    // With a fade-in of 1 s, a 30 s play waits 29 s more, 30 s in all.
    co_await engine::WaitRealSeconds(sampler->Duration() - 1.0f);
    // Starts the successor directly: PlayBGM(key) would call _StopFading and stop this very task.
    _fading = StartTask(_PlayBGM(prefab));
}

engine::Task BGMController::_FadeOut() {
    std::shared_ptr<EventContainer> current = _bgmContainer;
    if (!current) co_return;
    float v = current->CurVolume();
    const float speed = FadeSpeed();
    while (v > 0) {
        v = Clamp01(v - speed * RealDelta());
        current->UpdateVolumeRatio(v);
        co_await engine::NextFrame();
    }
    current->UpdateVolumeRatio(0);
    _bgmContainer = nullptr;
}
