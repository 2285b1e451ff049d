/*
 * Stores the box's new centre or size, then reports it through GeometryChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    GeometryChanged();
}

}  // namespace engine
