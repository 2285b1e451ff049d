/*
 * Tests visibility in viewport space, where x and y run from 0 to 1.
 */
#include "game/foundation/CameraExtensions.h"

#include "engine/render/Camera.h"

namespace torvex {

bool CameraExtensions::Sees(const engine::Camera& camera, const engine::Vector3& worldPoint) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(worldPoint);
    // A point behind the camera can still project into that square, so depth is tested too.
    return viewport.x >= 0.f && viewport.x <= 1.f && viewport.y >= 0.f && viewport.y <= 1.f && viewport.z >= 0.f;
}

}  // namespace torvex
