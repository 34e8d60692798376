#pragma once
// Fits a full-screen panel into the device's safe area (the part not under a
// notch or rounded corner), once, when the component is created. Only a panel
// that stretches over its whole parent (anchors (0, 0) and (1, 1)) is adapted:
// its anchors become the safe area's fractions of the screen; its offsets stay.
// There is no reaction to later changes of the safe area.
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

class SafeAreaUI : public engine::Behaviour {
  public:
    // Editor field: the panel to fit; may be absent.
    engine::Ref<engine::RectTransform> _rectTransform;
    void Fields(engine::FieldVisitor& v) override { v.Field("_rectTransform", _rectTransform); }

    struct Anchors {
        engine::Vec2 min;
        engine::Vec2 max;
    };
    // The anchors of a safe area (x, y, width, height in pixels, bottom-left origin) on a
    // screen of screenWidth × screenHeight pixels; the full (0, 0)-(1, 1) for an empty screen.
    static Anchors SafeAnchors(float x, float y, float width, float height, float screenWidth,
                               float screenHeight);

  protected:
    void Awake() override { _ApplySafeArea(); }

  private:
    void _ApplySafeArea();
};
