#pragma once
// A 2D vector of floats (positions, sizes, anchors). Equality is approximate:
// two vectors are equal when they are closer than 1e-5, so values that went
// through a little float arithmetic still compare as a person expects.
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; zero for a (near) zero vector.
    Vec2 normalized() const {
        float m = magnitude();
        return m > Mathf::Epsilon ? Vec2{x / m, y / m} : Vec2{};
    }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
    bool operator==(Vec2 o) const { return (*this - o).sqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon; }
    bool operator!=(Vec2 o) const { return !(*this == o); }

    // Component-wise product.
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    // t is clamped to [0, 1].
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Moves a toward b by at most maxDistance, never past it.
    static Vec2 MoveTowards(Vec2 a, Vec2 b, float maxDistance) {
        Vec2 d = b - a;
        float m = d.magnitude();
        if (m <= maxDistance || m == 0.0f) return b;
        return a + d / m * maxDistance;
    }
};

}  // namespace engine
