#pragma once
// Button sounds: the start sound on pointer down and the button sound on click,
// played through SoundManager without a position. In press mode (a UIButtonPress
// drives this button) the pointer-down sound is left to the press button, which
// plays it at every repeat. Sounds play only while the object is active in the
// hierarchy; an unset sound or a missing SoundManager plays nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/Sound/AudioEvent.h"

class UIButtonSound : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerClickHandler {
  public:
    // ---- Editor fields: sound event templates ----
    engine::Ref<Tavo::Sound::AudioEvent> startSoundPrefab;   // pointer down
    engine::Ref<Tavo::Sound::AudioEvent> buttonSoundPrefab;  // click

    // Press mode: the pointer-down sound is left to a UIButtonPress.
    void EnablePress(bool isPress) { _isPress = isPress; }
    bool IsPress() const { return _isPress; }
    // Pointer down: the start sound, unless in press mode.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Click: the button sound.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The button sound when endSound, else the start sound; nothing while inactive or unset.
    void PlaySound(bool endSound);

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Preloads each sound that is set, so the first press plays at once.
    void Awake() override;

  private:
    bool _isPress = false;
};
