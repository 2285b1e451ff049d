/*
 * Supplies the engine's 3D float vector as a value type: the arithmetic operators return new
 * vectors, and the compound forms assign that result back to *this. Lengths and comparisons build
 * on sqrMagnitude, and a square root is taken only where a true length is needed. Lerp and Slerp
 * clamp t, then hand over to their unclamped twins. Vector2's constructor from a Vector3 is
 * defined after the struct because it reads members of the complete type.
 */
#pragma once
#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// 3D vector in the engine's left-handed space: +X right, +Y up, +Z forward.
// == is approximate like the generic engine's: equal when the difference is shorter than about 1e-5.
struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so a 2D vector never turns into a 3D one with z = 0 unnoticed.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y) {}

    // Only declared here, because the type is still incomplete inside its own body. They are const
    // rather than constexpr, so constant expressions cannot read them.
    static const Vector3 zero, one, up, down, left, right, forward, back;

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero for vectors too short to give a direction.
    Vector3 normalized() const {
        const float m = magnitude();
        // A NaN length fails this comparison too and gives zero. {3, 0, 4} has length 5 and
        // becomes {0.6, 0, 0.8}.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not checked: zero gives infinities, or NaN for components that are zero
    // themselves.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Compares squares, so no root is needed. Not transitive: 0 equals 0.8e-5 and that equals
    // 1.6e-5, but the ends differ. NaN is unequal even to itself. From 128 upwards neighbouring
    // floats lie more than 1e-5 apart, so there the test is in effect exact.
    constexpr bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual component formula; in this left-handed space Cross(right, up) == forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Swapping a and b negates the result, and parallel vectors give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // No component is NaN or infinite.
    static bool IsFinite(const Vector3& v) { return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y) && Mathf::IsFinite(v.z); }
    // t outside 0..1 extrapolates. Rounding can make t = 1 miss b when the components differ
    // hugely in size.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // The normal must have unit length, but may face either way. {1, -1, 0} against up has dot
        // -1 and becomes {1, 1, 0}.
        return direction - normal * (2.f * Dot(normal, direction));
    }
    // Zero when onNormal is (nearly) zero.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::Epsilon) return {};
        // Dividing by the squared length lets onNormal have other lengths than 1: {3, 4, 0} on {2,
        // 0, 0} gives 6 / 4 = 1.5, hence {3, 0, 0}.
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // With a (nearly) zero normal the projection is zero and v comes back unchanged.
        return v - Project(v, planeNormal);
    }

    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
        const Vector3 delta = target - current;
        const float sqr = delta.sqrMagnitude();
        // The zero test keeps the division below from being 0 / 0. The sign is tested separately
        // because squaring loses it: a negative maxDistance moves away from the target, so from
        // the origin towards {0, 0, 10} a step of -3 gives {0, 0, -3}.
        if (sqr == 0.f || (maxDistance >= 0.f && sqr <= maxDistance * maxDistance)) return target;
        return current + delta / Mathf::Sqrt(sqr) * maxDistance;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // maxLength must not be negative: squaring drops its sign here, while the scaling below
        // keeps it.
        if (sqr <= maxLength * maxLength) return v;
        return v / Mathf::Sqrt(sqr) * maxLength;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.f;
        // Rounding can push the ratio just past 1, where the arc cosine is undefined, hence the
        // clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.f, 1.f)) * Mathf::Rad2Deg;
    }
    // Signed like a rotation about axis (AngleAxis): SignedAngle(forward, right, up) == +90, a yaw
    // to the right.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The axis only picks the sign; the angle is the full one between the vectors, not one
        // measured in the plane across the axis.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Spherical interpolation of directions; the length is interpolated linearly.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Inline gives all including sources one shared definition. The constructor is constexpr, so these
// are set before any dynamic initialization runs.
inline const Vector3 Vector3::zero{0.f, 0.f, 0.f};
inline const Vector3 Vector3::one{1.f, 1.f, 1.f};
inline const Vector3 Vector3::up{0.f, 1.f, 0.f};
inline const Vector3 Vector3::down{0.f, -1.f, 0.f};
inline const Vector3 Vector3::left{-1.f, 0.f, 0.f};
inline const Vector3 Vector3::right{1.f, 0.f, 0.f};
inline const Vector3 Vector3::forward{0.f, 0.f, 1.f};
inline const Vector3 Vector3::back{0.f, 0.f, -1.f};

inline Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // A vector this short has no usable direction to rotate, so blend linearly.
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float length = lengthA + (lengthB - lengthA) * t;
    const float dot = Mathf::Clamp(Dot(dirA, dirB), -1.f, 1.f);
    const float theta = Mathf::Acos(dot) * t;
    // The direction orthogonal to dirA in the plane of rotation; any orthogonal axis when opposite.
    Vector3 ortho = dirB - dirA * dot;
    if (ortho.sqrMagnitude() < 1e-12f) {
        // Same direction: there is nothing to rotate, only the length changes.
        if (dot > 0.f) return dirA * length;
        // Crosses with an axis that dirA is not close to, so the result cannot vanish. From
        // forward to back this picks right, and the turn passes through up.
        ortho = Cross(dirA, Mathf::Abs(dirA.x) < 0.9f ? right : up);
    }
    ortho.Normalize();
    // Turns dirA by theta towards ortho: right to up at t = 0.5 turns 45 degrees, to about {0.707,
    // 0.707, 0}.
    return (dirA * Mathf::Cos(theta) + ortho * Mathf::Sin(theta)) * length;
}

}  // namespace engine
