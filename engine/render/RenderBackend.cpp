#include "engine/render/RenderBackend.h"

#include "engine/core/PerClient.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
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

void RenderBackend::SetVisible(Renderer& renderer, bool visible) { renderer.visible_ = visible; }
void RenderBackend::Simulate(ParticleSystem& system, double now) { system.Simulate(now); }
void RenderBackend::Sample(TrailRenderer& trail, double now) { trail.Sample(now); }

}  // namespace engine
