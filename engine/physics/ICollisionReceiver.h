#pragma once

namespace engine {

struct Collision;

// Implemented by components that want to hear when a rigid body on their object starts or stops touching
// something (or something starts touching a collider of their object). Called at the physics step.
class ICollisionReceiver {
public:
    virtual ~ICollisionReceiver() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine
