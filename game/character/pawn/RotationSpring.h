#pragma once
#include "game/character/pawn/Spring.h"

namespace torvex {

// A spring on a transform's local Euler angles, in degrees.
class RotationSpring final : public Spring {
public:
    RotationSpring(engine::Transform& transform, float stiffness, float damping, float maxVelocity);

    engine::Vector3 GetState(const engine::Transform& transform) const override;
    void SetState(engine::Transform& transform, const engine::Vector3& state) const override;
};

}  // namespace torvex
