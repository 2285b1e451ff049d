/*
 * Carries Vector3's arithmetic over to four components, with w taking part in sums, scaling,
 * lengths and comparisons like the others. Code building one from a Vector3 picks w or gets 0, and
 * converting back just drops it. Length and equality both come down to Dot.
 */
#pragma once
#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Homogeneous coordinates and matrix columns. == is approximate like Vector3's.
struct Vector4 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // In the usual homogeneous convention w = 1 makes a point, which translation moves, and w = 0
    // a direction, which it does not.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(const Vector3& v) : Vector4(v, 0.f) {}

    static const Vector4 zero, one;

    // No perspective divide happens here: {2, 4, 6, 2} becomes {2, 4, 6}, not {1, 2, 3}. Callers
    // that need it divide by w first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Compares components, not the points they stand for: {1, 0, 0, 1} and {2, 0, 0, 2} are
    // unequal, and so are vectors that differ in w alone.
    constexpr bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // w is blended as well, so mixing w = 1 and w = 3 halfway gives 2.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

inline const Vector4 Vector4::zero{0.f, 0.f, 0.f, 0.f};
inline const Vector4 Vector4::one{1.f, 1.f, 1.f, 1.f};

}  // namespace engine
