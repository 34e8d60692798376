#pragma once
// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). The renderer carries
// every placement as one of these: object local space to world, world to screen
// pixels (bottom-left origin), and their products.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2 identity() { return {}; }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // The local-to-world map of a transform (z dropped), read through TransformPoint.
    static Affine2 FromTransform(const Transform& t) {
        Vec3 o = t.TransformPoint({0, 0, 0});
        Vec3 x = t.TransformPoint({1, 0, 0});
        Vec3 y = t.TransformPoint({0, 1, 0});
        return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
    }

    // A transform's own local map (relative to its parent), as Transform composes it.
    static Affine2 Local(const Transform& t) {
        Vec3 p = t.localPosition();
        Vec3 s = t.localScale();
        float r = t.localRotationZ() * 0.017453292519943295f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Direction: no translation.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (determinant ~0) gives all zeros.
    Affine2 inverse() const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // (this * o)(p) == this(o(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // No rotation or shear (b and c ~0).
    bool isAxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
};

}  // namespace engine
