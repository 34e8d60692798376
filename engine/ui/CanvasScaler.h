#pragma once
// Sets the scale factor of the Canvas on the same object from the screen size,
// so a layout made for a reference resolution fits any screen shape.
//
// ScaleWithScreenSize (the default): the factor blends the width ratio and the
// height ratio in log space: 2^lerp(log2(w / refW), log2(h / refH), match). With
// match 0 the canvas is refW wide (its height follows the screen's shape); with
// match 1 it is refH tall. ConstantPixelSize: the factor is scaleFactor().
// Every setter lays the canvas out again at once.
#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace engine {

class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode);
    // 720 × 1280 unless set; sizes below 1 become 1.
    Vec2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 resolution);
    // 0 matches width, 1 height; clamped to [0, 1].
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // The factor in ConstantPixelSize mode; values ≤ 0 become 1.
    float scaleFactor() const { return _constantFactor; }
    void SetScaleFactor(float factor);

    // The factor for a screen of this size (pixels); 1 for an empty screen.
    float ComputeScaleFactor(Vec2 screenSize) const;

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override { _Relayout(); }
    void OnDisable() override { _Relayout(); }

  private:
    void _Relayout();

    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vec2 _reference{720.0f, 1280.0f};
    float _match = 0.0f;
    float _constantFactor = 1.0f;
};

}  // namespace engine
