#pragma once
#include "game/character/pawn/Spring.h"

namespace torvex {

// A spring on a transform's local position.
class PositionSpring final : public Spring {
public:
    PositionSpring(engine::Transform& transform, float stiffness, float damping, float maxVelocity);

    engine::Vector3 GetState(const engine::Transform& transform) const override;
    void SetState(engine::Transform& transform, const engine::Vector3& state) const override;
};

}  // namespace torvex
