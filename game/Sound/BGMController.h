#pragma once
// The background music: a sound event like any other, played without position
// through SoundManager, with its fades done on the event container's volume
// ratio. Fades run on real (unscaled) time, so they go on while the time scale
// is 0. Speed: max(clamp01(1 / _fadeDuration), 0.1) per second, so a full fade
// takes _fadeDuration seconds when that lies in [1, 10], 1 s below, 10 s above.
// Music of two or more layers is played again (a new pick of layer) when the
// current clip's time has run out. At most one music task runs at a time.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/task/TaskHandle.h"
#include "game/Sound/AudioEvent.h"

class EventContainer;

class BGMController : public engine::Behaviour {
  public:
    // Seconds from which the fade speed is worked out (editor value).
    float _fadeDuration = 1;

    // Plays the music at "Assets/01BuiltInAssets/Sound/Prefabs/BGM.prefab".
    void PlayBGM();
    // Plays the music template at key: stops the running music task and starts a new one
    // that fades the current music out and the new one in. An address with no sound event
    // changes nothing.
    void PlayBGM(std::string_view key);
    void ResetBGM() { PlayBGM(); }
    // Fades the current music to ratio 0 (its voices play on, silent) and forgets it.
    void FadeOut();
    // Pauses or resumes the current music's voices.
    void Pause();
    void Unpause();

    // The container of the music now playing, or null.
    const std::shared_ptr<EventContainer>& CurrentContainer() const { return _bgmContainer; }
    // True while a music task (playing or fading) runs.
    bool IsFading() const { return _fading.IsRunning(); }
    // The fade speed per second of real time.
    float FadeSpeed() const;

    void Fields(engine::FieldVisitor& v) override;

  private:
    static Tavo::Sound::AudioEvent* _LoadMusic(const std::string& key);
    void _StopFading();
    engine::Task _PlayBGM(engine::Ref<Tavo::Sound::AudioEvent> prefab);
    engine::Task _FadeOut();

    std::shared_ptr<EventContainer> _bgmContainer;
    engine::TaskHandle _fading;
};
