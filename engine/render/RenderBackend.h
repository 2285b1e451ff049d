#pragma once
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class DecalRenderer;
class Light;
class ParticleSystem;
class Renderer;
class RendererGroup;
class TrailRenderer;
class World;

// The drawing subsystem of one client, as game code and components see it. Components add themselves
// while they are enabled (in enable order) and remove themselves when disabled; the implementation's
// Render hook (step 7 of the frame) draws them and decides which renderers were seen.
//
// Headless the null implementation draws nothing but computes what game code reads. The windowed
// build selects its device implementation with Use<T>() before the first scene loads; components then
// cannot tell which one they talk to.
class RenderBackend : public EngineService {
public:
    // The backend of the current client: the one chosen with Use, else the null one.
    static RenderBackend& Current();
    template <class T>
    static T& Use() {
        T& backend = Engine::Current().Service<T>();
        Select(backend);
        return backend;
    }

    void Add(Camera& camera) { AddTo(cameras_, &camera); }
    void Remove(Camera& camera) { RemoveFrom(cameras_, &camera); }
    void Add(Renderer& renderer) { AddTo(renderers_, &renderer); }
    void Remove(Renderer& renderer) { RemoveFrom(renderers_, &renderer); }
    void Add(Light& light) { AddTo(lights_, &light); }
    void Remove(Light& light) { RemoveFrom(lights_, &light); }
    void Add(ParticleSystem& system) { AddTo(particleSystems_, &system); }
    void Remove(ParticleSystem& system) { RemoveFrom(particleSystems_, &system); }
    void Add(TrailRenderer& trail) { AddTo(trails_, &trail); }
    void Remove(TrailRenderer& trail) { RemoveFrom(trails_, &trail); }
    void Add(DecalRenderer& decals) { AddTo(decalRenderers_, &decals); }
    void Remove(DecalRenderer& decals) { RemoveFrom(decalRenderers_, &decals); }
    // Groups of renderers that the visibility pass may decide together (see RendererGroup::Join).
    void Add(RendererGroup& group) { AddTo(groups_, &group); }
    void Remove(RendererGroup& group) { RemoveFrom(groups_, &group); }

    // Enabled components in enable order. An entry destroyed this frame stays until its teardown at the
    // frame's end (its destroyed() is already true), so readers skip destroyed entries.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<DecalRenderer*>& decalRenderers() const { return decalRenderers_; }

    int framesRendered() const { return framesRendered_; }

protected:
    // A camera's view as the visibility pass saw it this frame.
    struct View {
        const Camera* camera = nullptr;
        Frustum frustum;
        int cullingMask = 0;
    };

    // Which renderers a pass decides: a backend that draws needs every one; one that draws nothing
    // only those whose answer someone reads (Renderer::TrackVisibility), and leaves the rest to a read.
    enum class Deciding { EveryRenderer, TrackedRenderers };

    // What every implementation does first in its Render hook, so all agree on what game code reads:
    // counts the frame, advances particles and trails to the frame's game time and marks every renderer
    // whose world box lies inside the frustum of an enabled camera (between its near and far planes, on
    // a layer of its culling mask) as visible. No allocation once the camera count is stable.
    void PrepareFrame(Deciding deciding = Deciding::EveryRenderer);
    // The views of the enabled cameras with a size, in enable order, as of the last PrepareFrame.
    const std::vector<View>& views() const { return views_; }
    static bool Sees(const View& view, const Renderer& renderer);

    static void SetVisible(Renderer& renderer, bool visible);
    static void Simulate(ParticleSystem& system, double now);
    static void Sample(TrailRenderer& trail, double now);
    // Game time at which each live particle of the system dies (dead ones may linger until the next
    // Simulate).
    static std::span<const double> DeathTimes(const ParticleSystem& system);

    int framesRendered_ = 0;

private:
    friend class Renderer;
    static void Select(RenderBackend& backend);
    // Whether the views of the last pass see the renderer where it is now.
    bool SeenByLastViews(const Renderer& renderer) const;
    // Marks the group's members for this pass when a ball around all of them is outside every view (unseen)
    // or wholly inside some (seen, on those views' layers).
    void DecideTogether(World& world, RendererGroup& group) const;
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == item) {
                list.erase(it);   // keeps enable order; lists are short and change only on enable/disable
                return;
            }
    }

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
    std::vector<DecalRenderer*> decalRenderers_;
    std::vector<RendererGroup*> groups_;
    std::vector<View> views_;   // reused every frame
    int viewLayers_ = 0;        // the union of the views' culling masks
};

}  // namespace engine
