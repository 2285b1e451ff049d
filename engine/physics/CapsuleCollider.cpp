/*
 * Each setter stores its value exactly as given, then calls GeometryChanged(), so the field is
 * already new during that call.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

// Not compared with radius_, so SetRadius and SetHeight may come in either order.
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    GeometryChanged();
}

}  // namespace engine
