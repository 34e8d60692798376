/*
 * Plain value arithmetic on three floats: operators return new vectors, and only the compound
 * assignments change their object. Distance, equality, Lerp and MoveTowards are built from the
 * basic operators and lengths. z counts fully in every length, dot product and comparison, so
 * points at different depths are apart even when x and y match; go through xy() for a flat
 * measure.
 */
#pragma once
// A 3D vector of floats. The engine is 2D: z carries depth and the z rotation
// angle in euler triples. Equality is approximate (closer than 1e-5), like Vec2.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // A Vec2 widens with z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }

    // Drops z.
    constexpr Vec2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A length of 1e-5 or less gives zero instead of dividing by it, so the result isn't always of
    // length 1.
    Vec3 normalized() const {
        float m = magnitude();
        return m > Mathf::Epsilon ? Vec3{x / m, y / m, z / m} : Vec3{};
    }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
    // Compares squares to spare the root. Not transitive: x values 0, 0.8e-5 and 1.6e-5 are equal
    // pairwise as neighbours, but the first and last differ, so don't use it for hashing or as a
    // key.
    bool operator==(Vec3 o) const { return (*this - o).sqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon; }
    bool operator!=(Vec3 o) const { return !(*this == o); }

    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    // t is clamped to [0, 1].
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside [0, 1] extrapolates: from x = 0 to x = 10, t = 1.5 gives 15.
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Returns b itself once within reach, so repeated steps end exactly there. From (0, 0, 0) to
    // (3, 4, 0) with maxDistance 2, m is 5 and the result (1.2, 1.6, 0). The zero test prevents a
    // division by zero when maxDistance is negative.
    static Vec3 MoveTowards(Vec3 a, Vec3 b, float maxDistance) {
        Vec3 d = b - a;
        float m = d.magnitude();
        if (m <= maxDistance || m == 0.0f) return b;
        return a + d / m * maxDistance;
    }
};

}  // namespace engine
