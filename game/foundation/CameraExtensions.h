#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace torvex {

struct CameraExtensions {
    // True when the point lies inside the camera's viewport (edges included) and not behind it.
    static bool Sees(const engine::Camera& camera, const engine::Vector3& worldPoint);
};

}  // namespace torvex
