/*
 * Reports footfalls by comparing the foot's height above the body's root with its state in the
 * previous call.
 */
#include "game/character/pawn/FootTrigger.h"

#include "engine/core/GameObject.h"
#include "game/character/pawn/PawnFootsteps.h"

namespace torvex {

void FootTrigger::Start() {
    if (PawnFootsteps* footsteps = GetComponentInParent<PawnFootsteps>())
        mCharacterTransform = engine::Handle<engine::Transform>(&footsteps->transform());
}

bool FootTrigger::UpdateAndCheckTouch() {
    const engine::Transform* character = mCharacterTransform.get();
    const float rootHeight = character ? character->position().y : 0.f;
    // With the root at 2.0, a foot at 2.05 counts as down and one at 2.3 as lifted.
    const bool onGround = transform().position().y - rootHeight < kGroundHeight;
    const bool touched = onGround && !mWasOnGround;
    mWasOnGround = onGround;
    return touched;
}

}  // namespace torvex
