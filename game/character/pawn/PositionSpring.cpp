/*
 * Binds the shared spring simulation to a transform's local position.
 */
#include "game/character/pawn/PositionSpring.h"

namespace torvex {

// The local position at construction becomes the rest state, so the transform must already be in
// its rest pose.
PositionSpring::PositionSpring(engine::Transform& transform, float stiffness, float damping, float maxVelocity)
    : Spring(transform, stiffness, damping, maxVelocity, transform.localPosition()) {}

engine::Vector3 PositionSpring::GetState(const engine::Transform& transform) const { return transform.localPosition(); }

void PositionSpring::SetState(engine::Transform& transform, const engine::Vector3& state) const { transform.SetLocalPosition(state); }

}  // namespace torvex
