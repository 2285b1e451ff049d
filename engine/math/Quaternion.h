#pragma once
// Rotations in the engine's left-handed, Y-up space. Euler angles are degrees applied Z (roll), then
// X (pitch), then Y (yaw): Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// Positive pitch looks down, positive yaw turns right (clockwise seen from above).
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;  // default-constructed quaternions are the identity, not the invalid (0,0,0,0)

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Positive angles turn clockwise as seen from the tip of the axis looking back at the origin
    // (the left-hand rule), e.g. a positive angle about up turns forward towards right.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero forward
    // gives the identity; an up parallel to forward gives the shortest turn from +Z onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation taking direction `from` onto `to`; opposite directions turn about an axis
    // perpendicular to `from` (yaw when `from` is horizontal).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Quaternion Inverse(const Quaternion& q) {
        const float n = Dot(q, q);
        if (!(n > 0.f)) return {-q.x, -q.y, -q.z, q.w};
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    // Angle in degrees between two rotations, 0..180. Rotations closer than the equality threshold
    // (about 0.16 degrees) read as 0, as in the generic engine.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Unit length, or the identity when q is (nearly) zero.
    static Quaternion Normalize(const Quaternion& q);
    // Both take the short way round; Slerp and Lerp clamp t to [0, 1].
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Turns from towards to by at most maxDegrees; reaches `to` exactly once it is within reach.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    // Degrees, each in [0, 360); Euler(q.eulerAngles()) is the same rotation as q. At pitch +-90
    // (where yaw and roll turn about the same axis) the roll is reported as 0.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    // Angle in degrees (0..360) and unit axis; the axis is +X for the identity.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 u(x, y, z);
        const Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The generic engine's rule: nearly the same quaternion. q and -q (the same rotation) differ.
    constexpr bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
};

inline const Quaternion Quaternion::identity{0.f, 0.f, 0.f, 1.f};

}  // namespace engine
