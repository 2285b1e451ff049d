#include "engine/render/RenderBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/PerClient.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererGroup.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {
// The chosen backend is a service of the same engine that owns this per-client value, so it lives
// exactly as long as the pointer is reachable.
PerClient<RenderBackend*> sSelected;
}  // namespace

RenderBackend& RenderBackend::Current() {
    RenderBackend*& selected = *sSelected;
    if (!selected) selected = &Engine::Current().Service<NullRenderBackend>();
    return *selected;
}

void RenderBackend::Select(RenderBackend& backend) { *sSelected = &backend; }

void RenderBackend::PrepareFrame(Deciding deciding) {
    ++framesRendered_;
    const double now = Time::timeAsDouble();
    for (ParticleSystem* system : particleSystems())
        if (!system->destroyed()) Simulate(*system, now);
    // Trails first: their boxes come from the points sampled here.
    for (TrailRenderer* trail : trails())
        if (!trail->destroyed()) Sample(*trail, now);

    views_.clear();
    viewLayers_ = 0;
    for (const Camera* camera : cameras())
        if (!camera->destroyed() && camera->pixelWidth() > 0 && camera->pixelHeight() > 0) {
            views_.push_back({camera, Frustum::FromMatrix(camera->projectionMatrix() * camera->worldToCameraMatrix()),
                              camera->cullingMask});
            viewLayers_ |= camera->cullingMask;
        }

    // A figure wholly out of sight, or wholly inside a view, is decided whole, without a world box for
    // each of its parts.
    if (viewLayers_ != 0 && !groups_.empty()) {
        World& world = Engine::Current().world();
        for (RendererGroup* group : groups_) DecideTogether(world, *group);
    }

    const bool every = deciding == Deciding::EveryRenderer;
    for (Renderer* renderer : renderers()) {
        if (renderer->destroyed()) continue;
        if (!every && !renderer->tracked_) {
            renderer->passedOver_ = true;
            continue;
        }
        if (renderer->groupFrame_ == framesRendered_) {
            const int seen = renderer->groupSeenLayers_;
            if (seen == 0 || (seen & LayerMask::Bit(renderer->gameObject().layer())) != 0) {
                SetVisible(*renderer, seen != 0);
                continue;
            }
        }
        SetVisible(*renderer, SeenByLastViews(*renderer));
    }
}

void RenderBackend::DecideTogether(World& world, RendererGroup& group) const {
    // The layers of the views that hold the whole ball: every member on one of them is seen. Zero with
    // every view missing the ball: no member is seen.
    auto place = [this](const RendererGroup::Ball& ball, int& seenLayers) {
        bool outsideEvery = true;
        seenLayers = 0;
        for (const View& view : views_) {
            const Frustum::BallPlace at = view.frustum.PlaceBall(ball.center, ball.radius);
            if (at == Frustum::BallPlace::Inside) seenLayers |= view.cullingMask;
            outsideEvery = outsideEvery && at == Frustum::BallPlace::Outside;
        }
        return outsideEvery || seenLayers != 0;
    };
    RendererGroup::Ball ball;
    int seenLayers = 0;
    if (!group.Enclose(world, ball) || !place(ball, seenLayers)) return;
    // Only a ball that decides something needs its reach confirmed.
    if (group.RefreshReach() && (!group.Enclose(world, ball) || !place(ball, seenLayers))) return;
    group.Mark(*this, framesRendered_, seenLayers);
}

bool RenderBackend::SeenByLastViews(const Renderer& renderer) const {
    // A renderer on a layer no view shows needs no world box.
    const int layer = LayerMask::Bit(renderer.gameObject().layer());
    if ((viewLayers_ & layer) == 0) return false;
    const Bounds box = renderer.bounds();
    for (const View& view : views_)
        if ((view.cullingMask & layer) != 0 && view.frustum.Intersects(box)) return true;
    return false;
}

bool RenderBackend::Sees(const View& view, const Renderer& renderer) {
    return (view.cullingMask & LayerMask::Bit(renderer.gameObject().layer())) != 0 &&
           view.frustum.Intersects(renderer.bounds());
}

std::span<const double> RenderBackend::DeathTimes(const ParticleSystem& system) { return system.deathTimes_; }

void RenderBackend::SetVisible(Renderer& renderer, bool visible) { renderer.visible_ = visible; }
void RenderBackend::Simulate(ParticleSystem& system, double now) { system.Simulate(now); }
void RenderBackend::Sample(TrailRenderer& trail, double now) { trail.Sample(now); }

}  // namespace engine
