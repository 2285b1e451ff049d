#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace torvex {

// On a foot bone of a pawn body: tells its footsteps when the animated foot comes down.
class FootTrigger final : public engine::Behaviour {
public:
    // A foot lower than this above the body's root stands on the ground.
    static constexpr float kGroundHeight = 0.1f;

    // True only in the step in which the foot comes down (was off the ground, is on it now).
    bool UpdateAndCheckTouch();

protected:
    void Start() override;

private:
    bool mWasOnGround = false;
    engine::Handle<engine::Transform> mCharacterTransform;
};

}  // namespace torvex
