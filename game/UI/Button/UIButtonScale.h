#pragma once
// The press effect of a button: shrinks the scaled object to `end` while the
// finger is down and grows it back to `start` on release. Each tween runs on real
// time (a paused game, time scale 0, still animates its buttons) and completes the
// one before it first, so a quick release jumps to `end` and then grows back.
// A connected Button that is not interactable (its flag, a CanvasGroup above it, or
// the Button switched off) blocks the effect; so does an inactive object.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

class UIButtonScale : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
  public:
    // ---- Editor fields ----
    engine::Vec3 start{1.0f, 1.0f, 1.0f};   // rest scale
    engine::Vec3 end{0.96f, 0.96f, 0.96f};  // pressed scale
    engine::Ease easeType = engine::Ease::OutCirc;
    float duration = 0.1f;                        // seconds of every scale tween
    float delay = 0.0f;                           // seconds before every scale tween
    engine::Ref<engine::GameObject> scaleTarget;  // the scaled object; empty: this one

    // Pointer down: snaps to start, then shrinks to end.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Pointer up: grows back to start.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Snaps to start, then shrinks to end (a press, from code).
    void PlayEndTween();
    // Grows back to start (a release, from code).
    void PlayStartTween();
    // Completes any running tween and snaps to start.
    void Init();

    // The transform that is scaled (scaleTarget's, else this object's).
    engine::Transform* ScaleTransform() const;
    // The running scale tween (inactive when none).
    const engine::Sequence& CurrentTween() const { return _sequence; }

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Looks up the Button on the same object.
    void Awake() override;
    // Completes any running tween and snaps to start.
    void OnDisable() override;

  private:
    void _PlayTween(engine::Vec3 target);
    void _StopTween();
    void _InitScale();

    engine::Sequence _sequence;
    engine::Ref<engine::Button> _connectedBtn;
};
