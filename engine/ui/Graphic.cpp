#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shadow.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->rectTransform();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsWorldPoint(screenPoint);
}

void Graphic::CrossFadeColor(Color target, float duration) {
    _tintFrom = tintColor();
    _tintTo = target;
    _tintStart = Time::unscaledTime();
    _tintDuration = std::max(duration, 0.0f);
}

Color Graphic::tintColor() const {
    if (_tintDuration <= 0.0f) return _tintTo;
    float t = static_cast<float>((Time::unscaledTime() - _tintStart) / _tintDuration);
    return Color::Lerp(_tintFrom, _tintTo, t);
}

void Graphic::DrawGraphic(const UIDrawContext& ctx) {
    Color own = color * tintColor();
    Color final = own;
    final.a *= ctx.alpha;
    std::vector<Vec2> offsets;
    for (Shadow* effect : gameObject()->GetComponents<Shadow>()) {
        if (!effect->enabled()) continue;
        Color ec = effect->effectColor;
        ec.a *= ctx.alpha * (effect->useGraphicAlpha ? own.a : 1.0f);
        if (!(ec.a > 0.0f)) continue;
        offsets.clear();
        effect->Offsets(offsets);
        for (Vec2 o : offsets)
            OnPaint({ctx.painter, ctx.localToScreen * Affine2::Translation(o), ec, PaintMode::Silhouette,
                     ctx.canvasScale});
    }
    if (final.a > 0.0f) OnPaint({ctx.painter, ctx.localToScreen, final, PaintMode::Normal, ctx.canvasScale});
}

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
