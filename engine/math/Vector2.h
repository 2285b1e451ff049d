/*
 * Provides a small 2D float value type with its arithmetic, interpolation and angle helpers, all
 * inline. Most operations return a new vector; the compound assignments, Normalize and the mutable
 * index operator change the object itself. Length tests compare squared values where they can, so
 * a square root is taken only when a real length is needed.
 */
#pragma once
#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

// A declaration is enough for the reference parameter below; code that calls that conversion must
// include Vector3.h.
struct Vector3;

// 2D vector for screen, UI and map-plane values. == is approximate like the generic engine's: two
// vectors are equal when their difference is shorter than about 1e-5.
struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z; defined in Vector3.h.
    constexpr explicit Vector2(const Vector3& v);

    // Defined after the struct, because the type is still incomplete here and cannot be
    // initialised in place.
    static const Vector2 zero, one, up, down, left, right;

    constexpr float operator[](int i) const {
        // With NDEBUG the assert vanishes, and an index other than 0 then selects y.
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero for vectors too short to give a direction.
    Vector2 normalized() const {
        const float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). The cutoff also prevents division by zero.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // The compound forms compute a full temporary before assigning, so v -= v is well defined.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Not transitive: x values 0, 0.8e-5 and 1.6e-5 are equal to their neighbours, but the first
    // and last differ. Avoid it for hashing or ordering.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    // t outside 0..1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Rotated 90 degrees counter-clockwise (+X becomes +Y).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // normal must have unit length. Direction (1, -1) on normal (0, 1) has dot -1 and becomes (1,
    // 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2.f * Dot(normal, direction));
    }

    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
        const Vector2 delta = target - current;
        const float sqr = delta.sqrMagnitude();
        // The zero test prevents a division by zero below. A negative maxDistance moves away from
        // the target, so its sign is checked before squaring hides it. From (0, 0) to (3, 4), a
        // step of 2 gives (1.2, 1.6) and a step of 5 returns target itself.
        if (sqr == 0.f || (maxDistance >= 0.f && sqr <= maxDistance * maxDistance)) return target;
        return current + delta / Mathf::Sqrt(sqr) * maxDistance;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // A zero vector returns here, before the division. With maxLength 5, (6, 8) continues and
        // becomes (3, 4).
        if (sqr <= maxLength * maxLength) return v;
        return v / Mathf::Sqrt(sqr) * maxLength;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.f;
        // Rounding can push the quotient just past 1, where Acos would give NaN.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.f, 1.f)) * Mathf::Rad2Deg;
    }
    // Positive when `to` is counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1 and so +90, the
        // reverse -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

inline const Vector2 Vector2::zero{0.f, 0.f};
inline const Vector2 Vector2::one{1.f, 1.f};
inline const Vector2 Vector2::up{0.f, 1.f};
inline const Vector2 Vector2::down{0.f, -1.f};
inline const Vector2 Vector2::left{-1.f, 0.f};
inline const Vector2 Vector2::right{1.f, 0.f};

}  // namespace engine
