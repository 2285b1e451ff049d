#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace torvex {

// A damped spring that pulls one vector of a transform (its local position or its local angles) back
// to where it was when the spring was made. Stepped in the physics step; forces kick it at once.
class Spring {
public:
    virtual ~Spring() = default;
    Spring(const Spring&) = delete;
    Spring& operator=(const Spring&) = delete;

    const float Damping;
    const float MaxVelocity;
    const float Stiffness;
    const engine::Vector3 RestState;

    void Step();
    void AddForce(const engine::Vector3& force);
    // Puts the transform back at rest; state and velocity are kept.
    void Reset();

    engine::Vector3 State() const { return mState; }
    engine::Vector3 Velocity() const { return mVelocity; }

    // The driven vector of a transform.
    virtual engine::Vector3 GetState(const engine::Transform& transform) const = 0;
    virtual void SetState(engine::Transform& transform, const engine::Vector3& state) const = 0;

protected:
    // `current` is the transform's state now (a derived class reads it: its GetState is not callable
    // from here yet); it becomes both the rest state and the state.
    Spring(engine::Transform& transform, float stiffness, float damping, float maxVelocity, const engine::Vector3& current);

private:
    void Move();
    void Write(const engine::Vector3& state);

    engine::Handle<engine::Transform> mTransform;   // the transform it drives
    engine::Vector3 mVelocity;
    engine::Vector3 mState;
};

}  // namespace torvex
