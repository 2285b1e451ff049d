#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Triangles for a MeshCollider, in the collider object's local space. Front faces wind clockwise as
// seen from the front (the engine's convention); rays pass through a triangle from behind.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;   // three vertex indices per triangle
};

}  // namespace engine
