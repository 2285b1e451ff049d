#pragma once

namespace engine {

// A subsystem of one engine that takes part in the frame (network, physics, pointer input, rendering).
// Each hook runs at its place in the frame order; see Engine::Step.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void NetworkDispatch() {}   // 1: messages, downloads, advert results
    virtual void PhysicsStep() {}       // 2: after each FixedUpdate pass
    virtual void PointerEvents() {}     // 3: before the per-frame steps
    virtual void AfterLateUpdate() {}   // 6: state streams are written here
    virtual void Render() {}            // 7: drawing; the null backends compute visibility
    virtual void SceneSwitched() {}     // 7: after a scene load has replaced the scenes
};

}  // namespace engine
