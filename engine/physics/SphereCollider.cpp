/*
 * Setters store the new value before calling GeometryChanged, so the base collider reads current
 * geometry.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

}  // namespace engine
