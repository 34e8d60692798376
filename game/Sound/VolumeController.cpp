/*
 * Sends linear volumes to the mixer as decibels, keeps the music and effects levels in memory and
 * in the save store, and reapplies the levels in memory after an output device change. Init
 * replays saved levels through the ordinary setters. The device subscription lives from OnEnable
 * to OnDisable, tracked by a token where 0 means none.
 */
#include "game/Sound/VolumeController.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/EnumNames.h"
#include "game/Sound/BGMController.h"
#include "game/System/CommonUtil.h"
#include "game/System/SoundManager.h"

namespace {
// The music and effects names serve as both mixer parameter and save key, so renaming one loses
// the player's saved volume.
const std::string kMasterVolume(DefsSound::masterVolume);
const std::string kBGMVolume(DefsSound::BGMVolume);
const std::string kSFXVolume(DefsSound::SFXVolume);
}  // namespace

engine::AudioMixer* VolumeController::_Mixer() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    return audio ? &audio->mixer() : nullptr;
}

void VolumeController::_SetParameter(const char* name, float linear) {
    if (engine::AudioMixer* mixer = _Mixer())
        mixer->SetFloat(name, BasePlatform::Util::CommonUtil::GetDecibel(linear));
}

void VolumeController::SetMasterVolume(float value) {
    _SetParameter(kMasterVolume.c_str(), value);
}

void VolumeController::SetBGMVolume(float value) {
    _BGMVolume = value;
    _SetParameter(kBGMVolume.c_str(), value);
    engine::SaveStore::SetFloat(kBGMVolume, value);
}

void VolumeController::SetSFXVolume(float value) {
    _SFXVolume = value;
    _SetParameter(kSFXVolume.c_str(), value);
    engine::SaveStore::SetFloat(kSFXVolume, value);
}

engine::AudioMixerGroup VolumeController::FindMixerGroup(MixerGroupType type) {
    engine::AudioMixer* mixer = _Mixer();
    if (!mixer) return {};
    return mixer->FindGroup(BasePlatform::Util::EnumName(type));
}

void VolumeController::Init() {
    // The key check keeps the default from being written to the save, since the setter saves what
    // it is given.
    if (engine::SaveStore::HasKey(kBGMVolume)) SetBGMVolume(engine::SaveStore::GetFloat(kBGMVolume, 1.0f));
    if (engine::SaveStore::HasKey(kSFXVolume)) SetSFXVolume(engine::SaveStore::GetFloat(kSFXVolume, 1.0f));
}

void VolumeController::OnResetVolume(bool deviceWasChanaged) {
    engine::Log::Infof("[Audio] OnResetVolume : {}", deviceWasChanaged ? "True" : "False");
    SetMasterVolume(1);
    // Goes round SetBGMVolume so that a device change writes no save.
    _SetParameter(kBGMVolume.c_str(), _BGMVolume);
    _SetParameter(kSFXVolume.c_str(), _SFXVolume);
    SoundManager* manager = SoundManager::Instance();
    if (manager && manager->bgmController) manager->bgmController->PlayBGM();
}

void VolumeController::OnEnable() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio || _deviceToken != 0) return;
    // A Ref rather than this: a notification after the controller's destruction reads null and
    // does nothing.
    engine::Ref<VolumeController> self(this);
    _deviceToken = audio->backend().SubscribeDeviceChange(
        [self](bool changed) {
            if (VolumeController* c = self.Get()) c->OnResetVolume(changed);
        },
        [self] { return self.Get() != nullptr; });
}

void VolumeController::OnDisable() {
    if (_deviceToken == 0) return;
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
        audio->backend().UnsubscribeDeviceChange(_deviceToken);
    // Cleared even if the audio system is gone, so the next enable can subscribe to a new one.
    _deviceToken = 0;
}
