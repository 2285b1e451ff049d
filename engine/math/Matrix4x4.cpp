/*
 * Builds transform and projection matrices and inverts them. The builders start from a known
 * matrix and overwrite only the entries that differ, keeping basis vectors in columns 0 to 2 and
 * translation in column 3. TRS builds on Rotate, and LookAt on TRS. The determinant and the
 * inverse share one table of 2x2 minors.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    Matrix4x4 t = identity;
    t.SetColumn(3, Vector4(position, 1.f));
    return t;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // q must have unit length, as nothing here normalises it. A 90 degree turn about Y has y = w =
    // 0.7071, so yy = wy = 0.5, giving column 0 (0, 0, -1) and column 2 (1, 0, 0).
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = identity;
    r.SetColumn(0, {1.f - 2.f * (yy + zz), 2.f * (xy + wz), 2.f * (xz - wy), 0.f});
    r.SetColumn(1, {2.f * (xy - wz), 1.f - 2.f * (xx + zz), 2.f * (yz + wx), 0.f});
    r.SetColumn(2, {2.f * (xz + wy), 2.f * (yz - wx), 1.f - 2.f * (xx + yy), 0.f});
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 s = identity;
    s(0, 0) = scale.x;
    s(1, 1) = scale.y;
    s(2, 2) = scale.z;
    return s;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 trs = Rotate(rotation);
    // Scaling the columns equals multiplying by Scale on the right, without a full matrix product.
    trs.SetColumn(0, trs.GetColumn(0) * scale.x);
    trs.SetColumn(1, trs.GetColumn(1) * scale.y);
    trs.SetColumn(2, trs.GetColumn(2) * scale.z);
    trs.SetColumn(3, Vector4(position, 1.f));
    return trs;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // If from equals to, LookRotation gets a zero forward and returns the identity.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float focal = 1.f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    // Starts from zeros, not the identity, because (3, 3) must stay 0 for clip w to equal view z.
    // With near 1 and far 3 the depth terms are 2 and -3: z = 1 gives -1, z = 3 gives 3 / 3 = 1.
    Matrix4x4 p;
    p(0, 0) = focal / aspect;
    p(1, 1) = focal;
    p(2, 2) = (farPlane + nearPlane) / depth;
    p(2, 3) = -2.f * farPlane * nearPlane / depth;
    p(3, 2) = 1.f;
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Matrix4x4 o = identity;
    // Opposite bounds must differ. For left 0 and right 800 the scale is 0.0025 and the offset -1,
    // so x = 400 lands on 0.
    o(0, 0) = 2.f / (right - left);
    o(1, 1) = 2.f / (top - bottom);
    o(2, 2) = 2.f / (farPlane - nearPlane);
    o(0, 3) = -(right + left) / (right - left);
    o(1, 3) = -(top + bottom) / (top - bottom);
    o(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return o;
}

namespace {
// The 2x2 minors of rows 0-1 (low) and rows 2-3 (high) over each pair of columns; the determinant and
// the adjugate are both sums of their products (Laplace expansion along the first two rows).
struct Minors {
    float low[6];
    float high[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    // Determinant and Inverse pick minors by index, so this order is fixed; entries i and 5 - i
    // cover complementary columns.
    static constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    Minors minors{};
    for (int i = 0; i < 6; ++i) {
        const int c0 = kPairs[i][0], c1 = kPairs[i][1];
        minors.low[i] = a(0, c0) * a(1, c1) - a(0, c1) * a(1, c0);
        minors.high[i] = a(2, c0) * a(3, c1) - a(2, c1) * a(3, c0);
    }
    return minors;
}

float Determinant(const Minors& k) {
    // Pairs (01,23), (02,13), (03,12), (12,03), (13,02), (23,01) with alternating signs.
    return k.low[0] * k.high[5] - k.low[1] * k.high[4] + k.low[2] * k.high[3] + k.low[3] * k.high[2] -
           k.low[4] * k.high[1] + k.low[5] * k.high[0];
}
}  // namespace

float Matrix4x4::determinant() const { return Determinant(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    const Minors k = ComputeMinors(a);
    const float det = Determinant(k);
    // No tolerance is used, since a uniform scale of 0.001 already has a determinant near 1e-9.
    // NaN passes the equality test and is caught by the finite check.
    if (det == 0.f || !Mathf::IsFinite(det)) return zero;
    const float s = 1.f / det;
    const float* l = k.low;
    const float* h = k.high;
    Matrix4x4 inv;
    // Entry (r, c) is the signed cofactor of a without row c and column r, over det. For Scale(2,
    // 4, 5) det is 40 and this entry is 4 * 5 / 40 = 0.5.
    inv(0, 0) = (a(1, 1) * h[5] - a(1, 2) * h[4] + a(1, 3) * h[3]) * s;
    inv(0, 1) = (-a(0, 1) * h[5] + a(0, 2) * h[4] - a(0, 3) * h[3]) * s;
    inv(0, 2) = (a(3, 1) * l[5] - a(3, 2) * l[4] + a(3, 3) * l[3]) * s;
    inv(0, 3) = (-a(2, 1) * l[5] + a(2, 2) * l[4] - a(2, 3) * l[3]) * s;
    inv(1, 0) = (-a(1, 0) * h[5] + a(1, 2) * h[2] - a(1, 3) * h[1]) * s;
    inv(1, 1) = (a(0, 0) * h[5] - a(0, 2) * h[2] + a(0, 3) * h[1]) * s;
    inv(1, 2) = (-a(3, 0) * l[5] + a(3, 2) * l[2] - a(3, 3) * l[1]) * s;
    inv(1, 3) = (a(2, 0) * l[5] - a(2, 2) * l[2] + a(2, 3) * l[1]) * s;
    inv(2, 0) = (a(1, 0) * h[4] - a(1, 1) * h[2] + a(1, 3) * h[0]) * s;
    inv(2, 1) = (-a(0, 0) * h[4] + a(0, 1) * h[2] - a(0, 3) * h[0]) * s;
    inv(2, 2) = (a(3, 0) * l[4] - a(3, 1) * l[2] + a(3, 3) * l[0]) * s;
    inv(2, 3) = (-a(2, 0) * l[4] + a(2, 1) * l[2] - a(2, 3) * l[0]) * s;
    inv(3, 0) = (-a(1, 0) * h[3] + a(1, 1) * h[1] - a(1, 2) * h[0]) * s;
    inv(3, 1) = (a(0, 0) * h[3] - a(0, 1) * h[1] + a(0, 2) * h[0]) * s;
    inv(3, 2) = (-a(3, 0) * l[3] + a(3, 1) * l[1] - a(3, 2) * l[0]) * s;
    inv(3, 3) = (a(2, 0) * l[3] - a(2, 1) * l[1] + a(2, 2) * l[0]) * s;
    return inv;
}

}  // namespace engine
