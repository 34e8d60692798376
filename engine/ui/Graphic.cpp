/*
 * Works out a graphic's colour at draw time and paints it in passes through the virtual OnPaint:
 * shadow silhouettes, the shape, then shine bands. The tint fade needs no update step:
 * CrossFadeColor stores its end points and start time, and tintColor computes the present value
 * from the clock whenever asked.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shine.h"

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
    // Starting from the tint of this moment keeps an interrupted fade from jumping. It must be
    // read before the fields below change, since tintColor uses them.
    _tintFrom = tintColor();
    _tintTo = target;
    _tintStart = Time::unscaledTime();
    _tintDuration = std::max(duration, 0.0f);
}

Color Graphic::tintColor() const {
    // Covers both an immediate change and a graphic never faded, and keeps the division below from
    // dividing by zero.
    if (_tintDuration <= 0.0f) return _tintTo;
    float t = static_cast<float>((Time::unscaledTime() - _tintStart) / _tintDuration);
    return Color::Lerp(_tintFrom, _tintTo, t);
}

void Graphic::DrawGraphic(const UIDrawContext& ctx) {
    Color own = color * tintColor();
    // The group alpha goes only into this copy, because effects multiply it in themselves. With
    // group alpha 0.5, own alpha 0.8 and effect alpha 0.5, a shadow using graphic alpha gets 0.5 ×
    // 0.5 × 0.8 = 0.2.
    Color final = own;
    final.a *= ctx.alpha;
    std::vector<Vec2> offsets;
    for (Shadow* effect : ctx.shadows) {
        if (!effect->enabled()) continue;
        Color ec = effect->effectColor;
        ec.a *= ctx.alpha * (effect->useGraphicAlpha ? own.a : 1.0f);
        // Written as a negation so that a NaN alpha is skipped too.
        if (!(ec.a > 0.0f)) continue;
        offsets.clear();
        effect->Offsets(offsets);
        for (Vec2 o : offsets)
            OnPaint({ctx.painter, ctx.localToScreen * Affine2::Translation(o), ec, PaintMode::Silhouette,
                     ctx.canvasScale, ctx.ahead});
    }
    if (final.a > 0.0f)
        OnPaint({ctx.painter, ctx.localToScreen, final, PaintMode::Normal, ctx.canvasScale, ctx.ahead});
    if (!ctx.shines.empty()) _DrawShines(ctx, own.a);
}

void Graphic::_DrawShines(const UIDrawContext& ctx, float ownAlpha) {
    // Soft edges: nested bands, each adding its share of the light.
    constexpr int kLayers = 6;
    for (Shine* shine : ctx.shines) {
        // A disabled shine is given -1 and so skipped just like one whose progress is negative.
        const float progress = shine->enabled() ? shine->progress() : -1.0f;
        if (progress < 0.0f) continue;
        const Rect r = rectTransform()->rect();
        const float band = std::max(shine->width, 0.0f) * r.width;
        if (!(band > 0.0f)) continue;
        // From fully left of the rect to fully right of it.
        const float centre = r.x - band * 0.5f + (r.width + band) * progress;
        Color light = shine->color;
        light.a *= ctx.alpha * ownAlpha / static_cast<float>(kLayers);
        if (!(light.a > 0.0f)) continue;
        // For a band 60 wide the half widths are 30, 25, 20, 15, 10 and 5, so the middle is
        // painted six times and the outer edge once.
        for (int layer = 0; layer < kLayers; ++layer) {
            const float half =
                band * 0.5f * static_cast<float>(kLayers - layer) / static_cast<float>(kLayers);
            const Vec2 corners[4] = {{centre - half, r.y},
                                     {centre + half, r.y},
                                     {centre + half, r.y + r.height},
                                     {centre - half, r.y + r.height}};
            // The clip is an upright box around the mapped corners, so on a rotated graphic it is
            // larger than the band itself.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (Vec2 c : corners) {
                const Vec2 p = ctx.localToScreen.Apply(c);
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            // The whole silhouette is painted but clipped to the band, which keeps the light
            // within the shape. The pop must follow each push, or later drawing would stay
            // clipped.
            ctx.painter.PushClip(Painter::BoxOf(Rect::MinMax(x0, y0, x1, y1)));
            OnPaint(
                {ctx.painter, ctx.localToScreen, light, PaintMode::Silhouette, ctx.canvasScale, ctx.ahead});
            ctx.painter.PopClip();
        }
    }
}

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
