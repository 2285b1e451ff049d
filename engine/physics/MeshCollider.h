#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// Static triangles (map geometry). Rays hit front faces only; sweeps and overlaps see both sides.
// A mesh collider cannot be the shape of a moving rigid body.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}

    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine
