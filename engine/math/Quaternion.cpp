#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Rotation matrix columns (the images of +X, +Y, +Z) to a unit quaternion; Shepperd's method picks
// the largest diagonal term so the square root never sees a value near zero.
Quaternion FromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    const float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    const float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    const float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.f) {
        const float s = Mathf::Sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// [0, 360), also for inputs a rounding step below 0 that would otherwise come out as exactly 360.
float WrapDegrees(float degrees) {
    float wrapped = degrees - Mathf::Floor(degrees / 360.f) * 360.f;
    if (wrapped >= 360.f || wrapped < 0.f) wrapped = 0.f;
    return wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.f) return identity;
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion pitch(Mathf::Sin(hx), 0.f, 0.f, Mathf::Cos(hx));
    const Quaternion yaw(0.f, Mathf::Sin(hy), 0.f, Mathf::Cos(hy));
    const Quaternion roll(0.f, 0.f, Mathf::Sin(hz), Mathf::Cos(hz));
    return yaw * pitch * roll;
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // The entries of the rotation matrix M = Ry * Rx * Rz that the angles are read from.
    const float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    const float m01 = 2.f * (q.x * q.y - q.w * q.z);
    const float m10 = 2.f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.f * (q.x * q.z - q.w * q.y);
    const float m21 = 2.f * (q.y * q.z + q.w * q.x);
    // Row 1 of M is (cos x sin z, cos x cos z, -sin x).
    const float cosPitch = Mathf::Sqrt(m10 * m10 + m11 * m11);
    const float pitch = Mathf::Atan2(-m12, cosPitch);
    // Near pitch +-90 the roll is lost in rounding noise; report 0 and let yaw carry the turn.
    const float roll = cosPitch > 1e-5f ? Mathf::Atan2(m10, m11) : 0.f;
    // Yaw from M * Rz^-1 = Ry * Rx, whose first column is (cos y, 0, -sin y): these entries stay of
    // order one near the poles, and whatever roll was chosen, yaw makes up the rest exactly.
    const float cz = Mathf::Cos(roll), sz = Mathf::Sin(roll);
    const float yaw = Mathf::Atan2(-(cz * m20 - sz * m21), cz * m00 - sz * m01);
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() == 0.f) return identity;
    Vector3 xAxis = Vector3::Cross(up.normalized(), zAxis);
    if (xAxis.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward, zAxis);
    xAxis.Normalize();
    return FromBasis(xAxis, Vector3::Cross(zAxis, xAxis), zAxis);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.f || b.sqrMagnitude() == 0.f) return identity;
    // (a x b, 1 + a.b) is the wanted quaternion scaled by 2 cos(angle / 2). Both parts are taken from
    // the sum a + b (exact for nearly opposite vectors) because a x b and 1 + a.b lose their digits
    // to cancellation exactly where a rotation close to 180 degrees needs them.
    const Vector3 sum = a + b;
    const float sqrSum = sum.sqrMagnitude();
    if (sqrSum < 1e-12f) {
        const Vector3 axis = Vector3::Cross(a, Mathf::Abs(a.x) < 0.9f ? Vector3::right : Vector3::forward).normalized();
        return {axis.x, axis.y, axis.z, 0.f};
    }
    const Vector3 c = Vector3::Cross(a, sum);
    return Normalize({c.x, c.y, c.z, 0.5f * sqrSum});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.f);
    return dot > 0.999999f ? 0.f : Mathf::Acos(dot) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = Mathf::Sqrt(Dot(q, q));
    if (!(length > 1e-20f)) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion end = b;
    if (dot < 0.f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float weightA = 1.f - t;
    float weightB = t;
    // Close rotations: sin(theta) is too small to divide by and a normalised lerp is as good.
    if (dot < 0.9995f) {
        const float theta = Mathf::Acos(Mathf::Min(dot, 1.f));
        const float sinTheta = Mathf::Sin(theta);
        weightA = Mathf::Sin((1.f - t) * theta) / sinTheta;
        weightB = Mathf::Sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * weightA + end.x * weightB, a.y * weightA + end.y * weightB,
                      a.z * weightA + end.z * weightB, a.w * weightA + end.w * weightB});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.f ? -1.f : 1.f;
    const float weightA = 1.f - t;
    const float weightB = t * sign;
    return Normalize({a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                      a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.f || maxDegrees >= angle) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const float sinHalf = Mathf::Sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    degrees = 2.f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-6f ? Vector3(q.x, q.y, q.z) / sinHalf : Vector3::right;
}

}  // namespace engine
