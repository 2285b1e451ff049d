/*
 * Binds the shared spring simulation to a transform's local Euler angles.
 */
#include "game/character/pawn/RotationSpring.h"

namespace torvex {

// The angles are read once here as the rest state; afterwards the base class advances its own
// copy.
RotationSpring::RotationSpring(engine::Transform& transform, float stiffness, float damping, float maxVelocity)
    : Spring(transform, stiffness, damping, maxVelocity, transform.localEulerAngles()) {}

engine::Vector3 RotationSpring::GetState(const engine::Transform& transform) const { return transform.localEulerAngles(); }

void RotationSpring::SetState(engine::Transform& transform, const engine::Vector3& state) const { transform.SetLocalEulerAngles(state); }

}  // namespace torvex
