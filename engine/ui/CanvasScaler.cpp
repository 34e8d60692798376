/*
 * Turns a screen size into a canvas scale factor and keeps the canvas in step with the settings.
 * Each setter cleans its value, stores it and then has the Canvas on the same object lay itself
 * out, if there is one.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _mode = mode;
    _Relayout();
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    _reference = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
    _Relayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // std::clamp would let NaN through, so non-finite values become 0 first.
    _match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    _Relayout();
}

void CanvasScaler::SetScaleFactor(float factor) {
    _constantFactor = factor > 0.0f ? factor : 1.0f;
    _Relayout();
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _constantFactor;
    // Keeps zero, negative and NaN sizes away from the logarithms.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
    float logWidth = std::log2(screen.x / _reference.x);
    float logHeight = std::log2(screen.y / _reference.y);
    // With a 720 × 1280 reference, a 1440 × 1280 screen has logs 1 and 0; match 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v.Field("uiScaleMode", _mode);
    v.Field("referenceResolution", _reference);
    v.Field("matchWidthOrHeight", _match);
    v.Field("scaleFactor", _constantFactor);
}

void CanvasScaler::_Relayout() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateLayout();
}

}  // namespace engine
