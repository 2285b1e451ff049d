#include "engine/nav/NavigationWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/DetourNavigation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/RecastMeshBuilder.h"

namespace engine {

NavigationWorld::NavigationWorld() = default;
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Current() { return Engine::Current().Service<NavigationWorld>(); }

void NavigationWorld::SceneSwitched() { DropIfSceneUnloaded(); }

bool NavigationWorld::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    Clear();
    int size = 0;
    unsigned char* data = RecastMeshBuilder::Build(input, settings, size);
    if (data == nullptr) return false;
    navigation_ = std::make_unique<DetourNavigation>(data, size, settings);
    owner_ = &Engine::Current().scenes().activeScene();
    ++generation_;
    return true;
}

void NavigationWorld::Clear() {
    if (navigation_ == nullptr && owner_ == nullptr) return;
    // An agent's remaining distance stays readable after its mesh is gone, as it was when the mesh went.
    if (navigation_)
        for (NavMeshAgent* agent : agents_) agent->CompleteCorners(*navigation_, generation_);
    navigation_.reset();
    owner_ = nullptr;
    ++generation_;
}

void NavigationWorld::Forget(NavMeshAgent& agent) { std::erase(agents_, &agent); }

DetourNavigation* NavigationWorld::navigation() {
    DropIfSceneUnloaded();
    return navigation_.get();
}

void NavigationWorld::DropIfSceneUnloaded() {
    // Also checked on every use: a scene loaded directly (at start-up) switches without SceneSwitched.
    if (owner_ != nullptr && !owner_->isLoaded()) Clear();
}

}  // namespace engine
