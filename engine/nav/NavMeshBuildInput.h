#pragma once
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The static geometry a navigation mesh is built from, as triangles in world space. A map adds the same
// boxes and ramps it gives physics. Front faces wind clockwise seen from the front (the engine's
// convention); only upward-facing triangles become walkable, every triangle blocks.
class NavMeshBuildInput {
public:
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // Three vertex indices per triangle. Throws std::invalid_argument for an index out of range or a
    // count that is not a multiple of three, naming the offending entry.
    void AddTriangles(std::span<const Vector3> vertices, std::span<const int> triangles);
    // A box of `size` around `center`, turned by `rotation`.
    void AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& size);
    // A wedge standing on `position` like the render Mesh::Ramp: its top rises from 0 at local -Z to
    // size.y at local +Z, its base spans size.x by size.z.
    void AddRamp(const Vector3& position, const Quaternion& rotation, const Vector3& size);
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    bool empty() const { return triangles_.empty(); }

private:
    // Adds a convex face of a solid, wound so that it faces away from the solid's centre.
    void AddOutwardFace(std::span<const Vector3> corners, const Vector3& solidCenter);

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
