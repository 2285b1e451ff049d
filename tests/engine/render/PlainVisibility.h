#pragma once
// Shared by the visibility tests of the engine and of the pawn.
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

namespace torvex::test {

// The plain answer for a renderer as things stand: its world box against the planes of every enabled
// camera that shows its layer, every plane and every camera tried, nothing skipped or kept.
inline bool PlainVisibility(const engine::Renderer& renderer) {
    using namespace engine;
    for (const Camera* camera : Camera::allCameras()) {
        if ((camera->cullingMask & LayerMask::Bit(renderer.gameObject().layer())) == 0) continue;
        const Frustum frustum = Frustum::FromMatrix(camera->projectionMatrix() * camera->worldToCameraMatrix());
        const Bounds b = renderer.bounds();
        bool inside = true;
        for (const Plane& p : frustum.planes) {
            const float reach = Mathf::Abs(p.normal.x) * b.extents.x + Mathf::Abs(p.normal.y) * b.extents.y +
                                Mathf::Abs(p.normal.z) * b.extents.z;
            if (p.GetDistanceToPoint(b.center) + reach < 0.f) inside = false;
        }
        if (inside) return true;
    }
    return false;
}

}  // namespace torvex::test
