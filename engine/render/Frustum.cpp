#include "engine/render/Frustum.h"

namespace engine {
namespace {
// A plane a*x + b*y + c*z + d >= 0 given by the four coefficients, normalised so distances are in units.
Plane FromCoefficients(const Vector4& k) {
    const Vector3 normal(k.x, k.y, k.z);
    const float length = normal.magnitude();
    if (length <= 0.f) return Plane(Vector3::up, 0.f);
    return Plane(normal / length, k.w / length);
}
}  // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Each clip-space inequality (-w <= x etc.) is a plane in world space: a sum or difference of rows.
    const Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    Frustum f;
    f.planes = {FromCoefficients(w + x), FromCoefficients(w - x), FromCoefficients(w + y),
                FromCoefficients(w - y), FromCoefficients(w + z), FromCoefficients(w - z)};
    float magnitudes = 0.f;
    for (std::size_t i = 0; i < f.planes.size(); ++i) {
        const Plane& p = f.planes[i];
        f.nx_[i] = p.normal.x;
        f.ny_[i] = p.normal.y;
        f.nz_[i] = p.normal.z;
        f.d_[i] = p.distance;
        f.ax_[i] = Mathf::Abs(p.normal.x);
        f.ay_[i] = Mathf::Abs(p.normal.y);
        f.az_[i] = Mathf::Abs(p.normal.z);
        f.slack_[i] = 1e-5f * Mathf::Abs(p.distance);
        magnitudes += f.ax_[i] + f.ay_[i] + f.az_[i] + f.slack_[i];
    }
    // Not a number when a plane is not finite (or so large that the sum overflows: as unusable).
    f.finite_ = magnitudes - magnitudes == 0.f;
    return f;
}

}  // namespace engine
