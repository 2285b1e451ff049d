#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,   // ends at the requested destination
    PathPartial,    // the destination cannot be reached; ends at the reachable point nearest to it
    PathInvalid,    // no path: start or destination is not near the mesh
};

// A path over the navigation mesh as the straight segments between its corners, start and end included.
class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class DetourNavigation;
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
