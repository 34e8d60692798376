/*
 * Derives the clip rectangle afresh from the transform's world corners on each call, so it follows
 * movement.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Rect RectMask2D::screenRect() const {
    RectTransform* rt = gameObject()->rectTransform();
    if (rt == nullptr) return {};
    Vec3 c[4];
    rt->GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Taking extremes over the four corners gives ordered bounds even for a rotated or mirrored
    // rect.
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectMask2D::Contains(Vec2 p) const {
    Rect r = screenRect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace engine
