/*
 * Replaces the shared mesh and has a registered collider rebuilt around it.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    GeometryChanged();
}

}  // namespace engine
