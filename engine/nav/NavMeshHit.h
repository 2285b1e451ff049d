#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// The result of a navigation query. A query that finds nothing leaves `hit` false, the position and
// distance infinite and the normal zero.
struct NavMeshHit {
    Vector3 position{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    // For edges and blocked rays: horizontal, pointing from the edge into the walkable side.
    Vector3 normal;
    float distance = Mathf::Infinity;
    // The area bit (1 << area) of the polygon the result lies on.
    int mask = 0;
    bool hit = false;
};

}  // namespace engine
