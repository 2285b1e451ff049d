/*
 * Advances one frame without drawing: it simulates particles and trails, collects the cameras'
 * views, then sets the visibility of the renderers. The views must be complete before the renderer
 * loop, which tests boxes against them.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void NullRenderBackend::Render() {
    ++framesRendered_;
    const double now = Time::timeAsDouble();
    for (ParticleSystem* system : particleSystems())
        if (!system->destroyed()) Simulate(*system, now);
    // Trails first: their boxes come from the points sampled here.
    for (TrailRenderer* trail : trails())
        if (!trail->destroyed()) Sample(*trail, now);

    // With no usable camera the list stays empty, and the renderers that are not destroyed are all
    // set to not visible.
    views_.clear();
    for (const Camera* camera : cameras())
        if (!camera->destroyed() && camera->pixelWidth() > 0 && camera->pixelHeight() > 0)
            views_.push_back({Frustum::FromMatrix(camera->projectionMatrix() * camera->worldToCameraMatrix()),
                              camera->cullingMask});

    for (Renderer* renderer : renderers()) {
        if (renderer->destroyed()) continue;
        const int layerBit = LayerMask::Bit(renderer->gameObject().layer());
        const Bounds box = renderer->bounds();
        bool seen = false;
        for (const View& view : views_)
            if ((view.cullingMask & layerBit) != 0 && view.frustum.Intersects(box)) {
                // One view is enough, so the remaining frustum tests are skipped.
                seen = true;
                break;
            }
        SetVisible(*renderer, seen);
    }
}

}  // namespace engine
