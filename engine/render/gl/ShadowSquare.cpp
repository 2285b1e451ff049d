/*
 * Fixes the shadow map's volume and matrices once in the constructor, so that Reaches later tests
 * casters against the same snapped volume that is drawn.
 */
#include "engine/render/gl/ShadowSquare.h"

#include <cmath>

namespace engine {

ShadowSquare::ShadowSquare(const Vector3& eye, const Vector3& eyeForward, const Vector3& toLight, float reach, float ahead,
                           float depth, int mapSize)
    : reach_(reach), depth_(depth) {
    Vector3 level = eyeForward;
    level.y = 0.f;
    centre_ = eye + (level.sqrMagnitude() > 1e-6f ? level.normalized() * ahead : Vector3::zero);
    const float texel = 2.f * reach / static_cast<float>(mapSize);
    // Looks from the origin, not the eye, so the texel grid stays put as the camera moves. A
    // nearly vertical light is almost parallel to up and needs another reference axis.
    const Matrix4x4 lightToWorld =
        Matrix4x4::LookAt(Vector3::zero, -toLight, std::fabs(toLight.y) > 0.99f ? Vector3::forward : Vector3::up);
    worldToLight_ = Matrix4x4::Inverse(lightToWorld);
    Vector3 c = worldToLight_.MultiplyPoint3x4(centre_);
    // With reach 64 and a 1024 map a texel is 0.125, so x = 3.3 becomes 3.25.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    lightCentre_ = c;
    const Matrix4x4 projection = Matrix4x4::Ortho(c.x - reach, c.x + reach, c.y - reach, c.y + reach, c.z - depth, c.z + depth);
    lightSpace_ = projection * worldToLight_;
}

bool ShadowSquare::Reaches(const Bounds& bounds) const {
    const Vector3 p = worldToLight_.MultiplyPoint3x4(bounds.center) - lightCentre_;
    const float r = bounds.extents.magnitude();
    return std::fabs(p.x) <= reach_ + r && std::fabs(p.y) <= reach_ + r && std::fabs(p.z) <= depth_ + r;
}

}  // namespace engine
