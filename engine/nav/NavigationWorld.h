#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class DetourNavigation;
class NavMeshAgent;
class Scene;

// One client's navigation mesh, an engine service: obtain it with NavigationWorld::Current(). Game code
// talks to it through NavMesh and NavMeshAgent.
//
// A mesh belongs to the scene that was active when it was built (a map's builder builds it): once that
// scene is unloaded the mesh is gone, so a scene without navigation never sees the previous map's mesh.
class NavigationWorld final : public EngineService {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    void SceneSwitched() override;

    static NavigationWorld& Current();

    // Replaces the mesh. False (and no mesh) when nothing in the input is walkable; throws
    // std::invalid_argument for settings out of range, std::runtime_error when a build stage fails.
    bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
    void Clear();

    // The current mesh, or nullptr when there is none.
    DetourNavigation* navigation();
    // Changes whenever the mesh is built or dropped; agents compare it to know their polygons are stale.
    unsigned generation() const { return generation_; }

    // A benchmark's meter on this client's navigation: while `clock` (seconds) is set, the time spent in
    // the agents' steps and in the mesh's queries adds up in `seconds`. Unset, it costs a test per call.
    struct Meter {
        double (*clock)() = nullptr;
        double seconds = 0.0;
        int depth = 0;   // a query made inside a metered call is not counted twice
    };
    Meter meter;

    // Meters the scope it lives in.
    class Metered {
    public:
        explicit Metered(NavigationWorld& world) : meter_(world.meter), clock_(world.meter.clock) {
            if (clock_ && meter_.depth++ == 0) start_ = clock_();
        }
        ~Metered() {
            if (clock_ && --meter_.depth == 0) meter_.seconds += clock_() - start_;
        }
        Metered(const Metered&) = delete;
        Metered& operator=(const Metered&) = delete;

    private:
        Meter& meter_;
        double (*clock_)();
        double start_ = 0.0;
    };

private:
    friend class NavMeshAgent;
    void DropIfSceneUnloaded();
    // The agents whose corridors lie on this client's meshes: before a mesh goes they finish what they
    // know of their paths on it.
    void Remember(NavMeshAgent& agent) { agents_.push_back(&agent); }
    void Forget(NavMeshAgent& agent);

    std::unique_ptr<DetourNavigation> navigation_;
    std::vector<NavMeshAgent*> agents_;
    const Scene* owner_ = nullptr;   // scenes stay valid for the engine's lifetime
    unsigned generation_ = 0;
};

}  // namespace engine
