#pragma once
#include "game/character/pawn/ClimbState.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// Shows a pawn's movement to the other players. So far it keeps the animator's pose values that the
// state stream and the fall extrapolation set for remote pawns (climbing, falling, jumping, scoped);
// the body's animator is driven from them once the body carries one.
class PawnAnimations final : public PawnComponent {
public:
    // Whether the remote pawn aims through a scope; set by the state stream.
    bool IsSniping = false;

    // Ignored once the pawn is killed.
    void SetClimbing(ClimbState state);
    void SetFalling(bool falling);
    void SetJumping(bool jumping);

    // The body carries no animator yet: the shot, reload, throw and death animations have nothing to play.
    void ForcePlayShotAnimation() {}
    void ForcePlayReloadAnimation() {}
    void PlayThrowAnimation() {}
    void PlayDeathAnimation() {}

    bool IsClimbing() const { return mIsClimbing; }
    float ClimbingSpeed() const { return mClimbingSpeed; }   // 1 up, -1 down, 0 idle or not climbing
    bool IsFalling() const { return mIsFalling; }
    bool IsJumping() const { return mIsJumping; }

    void OnAttached() override;

private:
    bool mIsClimbing = false;
    float mClimbingSpeed = 0.f;
    bool mIsFalling = false;
    bool mIsJumping = false;
};

}  // namespace torvex
