#pragma once
#include <array>
#include <cstddef>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

// The six planes around the space a camera sees, normals pointing inwards: left, right, bottom, top,
// near, far.
struct Frustum {
    std::array<Plane, 6> planes;
    // |normal| of each plane, kept beside it: a box's reach along a plane needs these for every box.
    std::array<Vector3, 6> absNormals;

    // From a world-to-clip matrix (projection * view) whose clip space has -w <= x, y, z <= w.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);
    // True when any part of the box may be inside. Like every box-against-planes test it is
    // conservative: a box beside a corner of the frustum can pass.
    // Inline: the visibility pass asks it of every renderer it decides, once per view.
    bool Intersects(const Bounds& b) const {
        for (std::size_t i = 0; i < planes.size(); ++i) {
            // Distance of the box corner furthest along the plane's normal.
            const Vector3& a = absNormals[i];
            const float reach = a.x * b.extents.x + a.y * b.extents.y + a.z * b.extents.z;
            if (planes[i].GetDistanceToPoint(b.center) + reach < 0.f) return false;
        }
        return true;
    }
};

}  // namespace engine
