#pragma once
// The mixer volumes: master, music and effects as the mixer's exposed dB
// parameters "MasterVolume", "BGMVolume" and "SFXVolume". Music and effects
// volumes are linear 0 to 1, saved in SaveStore under "BGMVolume" and
// "SFXVolume" and written to the mixer through CommonUtil::GetDecibel (0 gives
// −80 dB, silence). It finds the mixer group a voice plays through, and when
// the output device changes it puts the volumes back and restarts the music.
// The mixer is the one of engine::AudioSystem::Current(); without one the
// volumes are still kept and saved.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "game/Defs/GameEnums.h"

class VolumeController : public engine::Behaviour {
  public:
    // Writes "MasterVolume" = GetDecibel(value); nothing is stored or saved.
    void SetMasterVolume(float value);
    // The music volume, linear 0 to 1 (1 until set or restored).
    float BGMVolume() const { return _BGMVolume; }
    // Stores it, writes "BGMVolume" in dB and saves it under "BGMVolume".
    void SetBGMVolume(float value);
    float SFXVolume() const { return _SFXVolume; }
    // Stores it, writes "SFXVolume" in dB and saves it under "SFXVolume".
    void SetSFXVolume(float value);
    // Volume 0 when mute, else 1 (saved as well).
    void MuteBGM(bool mute) { SetBGMVolume(mute ? 0.0f : 1.0f); }
    void MuteSFX(bool mute) { SetSFXVolume(mute ? 0.0f : 1.0f); }

    // The mixer's first group named after type ("BGM", "SFX"); no group for None or an unknown name.
    engine::AudioMixerGroup GetAudioMixerGroup(MixerGroupType type) const { return FindMixerGroup(type); }
    // The same lookup without a controller.
    static engine::AudioMixerGroup FindMixerGroup(MixerGroupType type);

    // Restores the saved volumes that exist (missing keys leave 1 and the mixer's default).
    // Called by SoundManager at its start.
    void Init();
    // The output device changed: logs "[Audio] OnResetVolume : True|False", sets master to
    // 0 dB, rewrites the music and effects parameters (nothing saved) and restarts the music.
    void OnResetVolume(bool deviceWasChanaged);

  protected:
    // Subscribes to the output's device-change notifications (delivered at the frame start).
    void OnEnable() override;
    void OnDisable() override;

  private:
    static engine::AudioMixer* _Mixer();
    static void _SetParameter(const char* name, float linear);

    float _BGMVolume = 1;
    float _SFXVolume = 1;
    int _deviceToken = 0;
};
