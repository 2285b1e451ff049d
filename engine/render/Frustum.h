#pragma once
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

// The six planes around the space a camera sees, normals pointing inwards: left, right, bottom, top,
// near, far.
struct Frustum {
    std::array<Plane, 6> planes;

    // From a world-to-clip matrix (projection * view) whose clip space has -w <= x, y, z <= w.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);
    // True when any part of the box may be inside. Like every box-against-planes test it is
    // conservative: a box beside a corner of the frustum can pass.
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace engine
