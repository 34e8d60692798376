#pragma once
// A button: onClick runs when a press on it is released over it (see
// EventSystem), while it is interactable: its own flag, every CanvasGroup above
// it, and its component active and enabled. With the ColorTint transition its
// targetGraphic is tinted by state (normal, pressed while held, disabled),
// fading over fadeDuration seconds of real time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakCallback.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    void Fields(FieldVisitor& v) {
        v.Field("normalColor", normalColor);
        v.Field("pressedColor", pressedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
        v.Field("fadeDuration", fadeDuration);
    }
};

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic the transition tints; empty: the first Graphic on the button's object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    WeakEvent<> onClick;

    // Interactable now: the flag, the CanvasGroups above, active and enabled.
    bool IsInteractable() const;
    // Held by the pointer right now.
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Normal, Pressed, Disabled };
    State _CurrentState() const;
    void _ApplyState(bool instant);

    bool _pressed = false;
    State _shown = State::Normal;
    bool _hasShown = false;
};

}  // namespace engine
