/*
 * Tracks the left mouse button's press on a button, runs onClick, and tints a graphic to match the
 * state. Pointer events, enabling and the per-frame update all end in _ApplyState, which works out
 * the state afresh and starts a fade only when it differs from the one last shown.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // A press that begins while the button is not interactable never counts as held, even if the
    // button becomes interactable before release.
    _pressed = IsInteractable();
    _ApplyState(false);
}

void Button::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    _pressed = false;
    _ApplyState(false);
}

void Button::OnPointerClick(PointerEventData& data) {
    // Asked again here because the button may have been disabled since the press.
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

Button::State Button::_CurrentState() const {
    // Disabled wins over held, but _pressed is kept, so the pressed tint returns if the button
    // becomes interactable during the hold.
    if (!IsInteractable()) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

void Button::_ApplyState(bool instant) {
    State s = _CurrentState();
    // Without this, the call from Update would start the fade again every frame.
    if (_hasShown && s == _shown && !instant) return;
    _shown = s;
    _hasShown = true;
    if (targetGraphic.isEmpty()) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (g == nullptr) return;
    if (transition != Transition::ColorTint) {
        // Takes away any tint left from ColorTint.
        g->CrossFadeColor(Color::white(), 0.0f);
        return;
    }
    Color c = s == State::Pressed    ? colors.pressedColor
              : s == State::Disabled ? colors.disabledColor
                                     : colors.normalColor;
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

void Button::OnEnable() {
    _ApplyState(true);
}

void Button::OnDisable() {
    _pressed = false;
    if (Graphic* g = targetGraphic.Get(); g != nullptr && transition == Transition::ColorTint)
        g->CrossFadeColor(colors.normalColor * colors.colorMultiplier, 0.0f);
    // Makes the next _ApplyState apply its state even if it equals the one shown before disabling.
    _hasShown = false;
}

// Interactable can change from outside (the flag, a CanvasGroup), so the tint follows each frame.
void Button::Update() {
    _ApplyState(false);
}

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("transition", transition);
    v.Field("targetGraphic", targetGraphic);
    v.Field("colors", colors);
    v.Field("onClick", onClick);
}

}  // namespace engine
