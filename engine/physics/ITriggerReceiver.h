#pragma once

namespace engine {

class Collider;

// Implemented by components that want to hear about trigger overlaps of the colliders on their object
// (or of the colliders of their object's rigid body). Called at the physics step, on the main thread.
class ITriggerReceiver {
public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
