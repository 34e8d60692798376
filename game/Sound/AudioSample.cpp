/*
 * Runs one reusable voice from start to despawn. The Play overloads set up the source and end in
 * _Play, which starts the sound, counts the voice on its layer and, unless it loops, sets a timer
 * that calls Stop. Stop fades out when it can and ends in Despawn, which undoes the count and
 * hands the voice back to its owner. The _stop and _fade tasks share the volume and the source, so
 * both are cancelled before a new phase begins.
 */
#include "game/Sound/AudioSample.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/Sound/VolumeController.h"
#include "game/System/GamePlayManager.h"
#include "game/System/SoundManager.h"

namespace Tavo::Sound {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Stop compares this value for equality with playStartTime, so both must come from the same
// narrowing to float.
float ScaledNow() {
    return static_cast<float>(engine::Time::time());
}
}  // namespace

void AudioSample::Init() {
    // The source is created once and reused by later plays. It stays null without an audio system,
    // which is why each use of it is checked.
    if (audioSource) return;
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
        audioSource = audio->mixer().CreateSource();
}

void AudioSample::SetOwner(SoundManager* owner) {
    _owner = owner;
}

void AudioSample::Start() {
    if (GamePlayManager::CheckInstance()) {
        GamePlayManager::Instance()->AddListener(this);
        _registered = true;
    }
}

void AudioSample::OnDestroy() {
    // Only a voice that was added in Start is removed, and only while the manager still exists.
    if (_registered && GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
    if (audioSource) audioSource->Stop();
}

engine::AudioMixerGroup AudioSample::_Group(MixerGroupType group) {
    SoundManager* manager = SoundManager::Instance();
    if (manager && manager->volumeController) return manager->volumeController->GetAudioMixerGroup(group);
    return VolumeController::FindMixerGroup(group);
}

void AudioSample::_PlayLayer(const AudioLayerPtr& layer, int priority, MixerGroupType group) {
    Init();
    _curPlayedLayer = layer;
    engine::AudioSource* source = audioSource.get();
    if (source) {
        source->SetPriority(priority);
        source->SetOutputGroup(_Group(group));
    }
    // Clears the volume and ratio left by the previous play, since Despawn leaves the volume at 0.
    // The reset also writes to the source, so the update below may skip a volume of 1.
    ResetVolume();
    UpdateVolume(layer->CurVolume());
    if (source) {
        source->SetClip(layer->clip);
        source->SetLoop(layer->loop);
        source->SetTime(layer->startOffset);
    }
    const float pitch = layer->CurPitch();
    if (source) source->SetPitch(pitch);
    _length = layer->clip ? layer->clip->length() : 0.0f;
    // Drawn once and stored, because CurDelay may return another value on the next call and the
    // fade-in, the source and the stop timer must agree.
    _delay = layer->CurDelay();
}

void AudioSample::Play(const AudioLayerPtr& layer, int priority, MixerGroupType group, float maxDistance,
                       engine::Transform* target) {
    if (!layer) return;
    _target = target;
    _PlayLayer(layer, priority, group);
    if (audioSource) {
        audioSource->SetSpatialBlend(target ? 1.0f : 0.0f);
        if (target) audioSource->SetMaxDistance(maxDistance);
    }
    if (target) {
        // Placed before playback starts, so the sound does not begin at the position of an earlier
        // play.
        transform()->SetPosition(target->position());
        _SyncPosition();
    }
    // The fade waits for the same delay as the source, so the rise begins with the sound. It rises
    // to the layer's fixed volume, not to a randomly drawn one.
    if (layer->fadeInTime > 0) _fade = StartTask(_FadeIn(_delay, layer->volume, layer->fadeInTime));
    _Play(_delay, layer->fadeOutTime);
}

void AudioSample::Play(const AudioLayerPtr& layer, int priority, MixerGroupType group, engine::Vec3 position,
                       float maxDistance) {
    if (!layer) return;
    // _target is not set here; Despawn has cleared it, and LateUpdateFrame therefore leaves the
    // voice at this position.
    transform()->SetPosition(position);
    _PlayLayer(layer, priority, group);
    if (audioSource) {
        audioSource->SetSpatialBlend(1.0f);
        audioSource->SetMaxDistance(maxDistance);
    }
    _SyncPosition();
    if (layer->fadeInTime > 0) _fade = StartTask(_FadeIn(_delay, layer->volume, layer->fadeInTime));
    _Play(_delay, layer->fadeOutTime);
}

void AudioSample::Play(std::shared_ptr<const engine::AudioClip> clip, float vol) {
    Init();
    // Without a layer the voice is not counted anywhere, and Stop despawns it without a fade.
    _curPlayedLayer = nullptr;
    _target = nullptr;
    if (audioSource) audioSource->SetOutputGroup(_Group(MixerGroupType::SFX));
    ResetVolume();
    UpdateVolume(vol);
    _length = clip ? clip->length() : 0.0f;
    _delay = 0;
    if (audioSource) {
        audioSource->SetClip(std::move(clip));
        audioSource->SetSpatialBlend(0.0f);
        audioSource->SetLoop(false);
        audioSource->SetTime(0.0f);
        audioSource->SetPitch(1.0f);
    }
    _Play(0, 0);
}

void AudioSample::_Play(float delay, float fadeOutTime) {
    // Keeps the timer from going negative: a 0.2 s clip with a 1 s fade-out begins to fade as soon
    // as the delay is over.
    if (fadeOutTime > 0) fadeOutTime = std::min(fadeOutTime, _length);
    // Without a source the layer's own flag decides, so a voice that makes no sound still ends on
    // time.
    const bool loops = audioSource ? audioSource->loop() : (_curPlayedLayer && _curPlayedLayer->loop);
    // The timer fires early enough for the fade to end with the clip. A 3 s clip with a 1 s delay
    // and a 0.5 s fade stops after 3.5 s, and the clip ends at 4 s.
    if (!loops) _stop = StartTask(_Stop(_length + delay - fadeOutTime));
    if (audioSource) {
        if (delay > 0) {
            audioSource->PlayDelayed(delay);
        } else {
            audioSource->Play();
        }
    }
    // Paired with the decrement in Despawn; the event's voice limit relies on the two matching.
    if (_curPlayedLayer) ++_curPlayedLayer->playingSamples;
    playStartTime = ScaledNow();
}

engine::Task AudioSample::_Stop(float time) {
    co_await engine::WaitSeconds(time);
    Stop();
}

// Can run inside a task it stops, since _Stop calls Stop and _FadeOut calls Despawn. Those calls
// are therefore the last step of their tasks.
void AudioSample::_StopTasks() {
    StopTask(_stop);
    StopTask(_fade);
}

void AudioSample::Stop() {
    // A voice stopped at the same time value it started with goes at once, with no fade.
    if (playStartTime == ScaledNow()) {
        Despawn();
        return;
    }
    // Ends a running fade-in, which would fight the fade-out over the volume, and the timer, which
    // would call Stop again during the fade.
    _StopTasks();
    if (_curPlayedLayer && gameObject()->activeInHierarchy()) {
        _fade = StartTask(_FadeOut(_curPlayedLayer->fadeOutTime));
    } else {
        Despawn();
    }
}

engine::Task AudioSample::_FadeIn(float delay, float volume, float time) {
    UpdateVolume(0);
    if (delay > 0) co_await engine::WaitSeconds(delay);
    float passed = 0;
    // Time is added before the volume is set, and the clamp absorbs the overshoot of the last
    // frame. With volume 0.8 and time 1, half a second gives 0.4. Play starts this only with time
    // above 0, so the division is defined.
    while (passed <= time) {
        passed += engine::Time::deltaTime();
        UpdateVolume(volume * Clamp01(passed / time));
        co_await engine::NextFrame();
    }
}

engine::Task AudioSample::_FadeOut(float time) {
    if (time > 0) {
        // Starts from the current volume, so a stop in the middle of a fade-in falls from the
        // level reached without a jump.
        const float start = _curVolume;
        float passed = 0;
        // Also ends when the source stops sounding, as a clip shorter than its fade does.
        while (passed <= time && IsPlaying()) {
            passed += engine::Time::deltaTime();
            UpdateVolume(start * (1 - Clamp01(passed / time)));
            co_await engine::NextFrame();
        }
    }
    co_await engine::WaitSeconds(0.1f);
    UpdateVolume(0);
    Despawn();
}

void AudioSample::Despawn() {
    _StopTasks();
    if (audioSource) audioSource->Stop();
    UpdateVolume(0);
    playStartTime = kDespawnedTime;
    _target = nullptr;
    // The count drops before the owner gets the voice back. Each play must reach this once, as a
    // second call would lower the count again.
    if (_curPlayedLayer) --_curPlayedLayer->playingSamples;
    if (SoundManager* owner = _owner.Get()) {
        owner->DespawnSample(_curPlayedLayer, this);
    } else {
        // With no owner to take the voice back, it is only deactivated.
        gameObject()->SetActive(false);
    }
}

void AudioSample::Pause() {
    if (audioSource) audioSource->Pause();
}

void AudioSample::UnPause() {
    if (audioSource) audioSource->UnPause();
}

bool AudioSample::IsPlaying() const {
    return audioSource && audioSource->isPlaying();
}

void AudioSample::_ApplyVolume() {
    // The product is clamped, so volume 0.8 with ratio 1.5 plays at 1 while both factors keep
    // their values.
    if (audioSource) audioSource->SetVolume(Clamp01(_curVolume * _curVolumeRatio));
}

void AudioSample::UpdateVolume(float vol) {
    if (vol == _curVolume) return;
    _curVolume = vol;
    _ApplyVolume();
}

void AudioSample::UpdateVolumeRatio(float ratio) {
    if (ratio == _curVolumeRatio) return;
    _curVolumeRatio = ratio;
    _ApplyVolume();
}

void AudioSample::ResetVolume() {
    _curVolume = 1;
    _curVolumeRatio = 1;
    if (audioSource) audioSource->SetVolume(1);
}

void AudioSample::UpdatePanner(float pan) {
    if (audioSource) audioSource->SetPanStereo(pan);
}

void AudioSample::_SyncPosition() {
    if (!audioSource) return;
    const engine::Vec3 p = transform()->position();
    audioSource->SetPosition({p.x, p.y, p.z});
}

void AudioSample::LateUpdateFrame(float) {
    engine::Transform* target = _target.Get();
    // A voice at volume 0 is not moved, so during a delayed fade-in it catches up with its target
    // once the volume rises.
    if (!target || !(_curVolume > 0)) return;
    transform()->SetPosition(target->position());
    _SyncPosition();
}

}  // namespace Tavo::Sound
