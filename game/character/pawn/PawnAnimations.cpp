#include "game/character/pawn/PawnAnimations.h"

namespace torvex {

void PawnAnimations::OnAttached() {
    mIsClimbing = false;
    mClimbingSpeed = 0.f;
    mIsFalling = false;
    mIsJumping = false;
    IsSniping = false;
}

void PawnAnimations::SetClimbing(ClimbState state) {
    if (IsKilled()) return;
    mIsClimbing = state != ClimbState::NotClimbing;
    switch (state) {
        case ClimbState::Up: mClimbingSpeed = 1.f; break;
        case ClimbState::Down: mClimbingSpeed = -1.f; break;
        default: mClimbingSpeed = 0.f; break;
    }
}

void PawnAnimations::SetFalling(bool falling) {
    if (!IsKilled()) mIsFalling = falling;
}

void PawnAnimations::SetJumping(bool jumping) {
    if (!IsKilled()) mIsJumping = jumping;
}

}  // namespace torvex
