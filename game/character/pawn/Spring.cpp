/*
 * Advances a velocity and a state vector and writes the state to the transform through the derived
 * class's SetState.
 */
#include "game/character/pawn/Spring.h"

namespace torvex {

using engine::Vector3;

Spring::Spring(engine::Transform& transform, float stiffness, float damping, float maxVelocity, const Vector3& current)
    : Damping(damping), MaxVelocity(maxVelocity), Stiffness(stiffness), RestState(current), mTransform(&transform),
      mState(current) {}

void Spring::Step() {
    if (mState == RestState) return;
    // With stiffness 0.5, damping 0.5 and a state 10 above rest, a resting spring gets velocity
    // -5, damped to -2.5, and moves to 7.5.
    mVelocity += (RestState - mState) * Stiffness;
    mVelocity *= Damping;
    Move();
}

void Spring::AddForce(const Vector3& force) {
    mVelocity += force;
    Move();
}

void Spring::Reset() { Write(RestState); }

void Spring::Move() {
    // Velocity is distance per call, without delta time, so this clamp bounds each single move.
    mVelocity = Vector3::ClampMagnitude(mVelocity, MaxVelocity);
    mState += mVelocity;
    Write(mState);
}

void Spring::Write(const Vector3& state) {
    // The transform may be gone with its object; the spring then only keeps its numbers.
    if (engine::Transform* transform = mTransform.get()) SetState(*transform, state);
}

}  // namespace torvex
