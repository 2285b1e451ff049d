#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/character/pawn/ClimbState.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// Drives the body's animator for the other players to see: the walk from how far the body moved, the
// climb, fall and jump from the state stream, the shot, reload, throw and death from the network's
// events. The local player's own pawn keeps its animator off until it dies.
class PawnAnimations final : public PawnComponent {
public:
    const int SpeedXHash = engine::Animator::StringToHash("SpeedX");
    const int SpeedZHash = engine::Animator::StringToHash("SpeedZ");
    const int ShotHash = engine::Animator::StringToHash("Shot");
    const int ReloadHash = engine::Animator::StringToHash("Reload");
    const int ThrowHash = engine::Animator::StringToHash("Throw");
    const int IsClimbingHash = engine::Animator::StringToHash("IsClimbing");
    const int IsFallingHash = engine::Animator::StringToHash("IsFalling");
    const int IsJumpingHash = engine::Animator::StringToHash("IsJumping");
    const int ClimbingHash = engine::Animator::StringToHash("ClimbingSpeed");
    const int DeathHash = engine::Animator::StringToHash("Death");

    // A scoped pawn always shows the slow walk: a moving axis reads as this speed.
    static constexpr float kSnipingSpeed = 0.6f;
    // The layer that aims and fires above the legs; switched off while climbing and at death.
    static constexpr int kUpperBodyLayer = 1;

    // Whether the remote pawn aims through a scope; set by the state stream.
    bool IsSniping = false;

    // A remote pawn's controller for the weapon in hand; the body stays where it is.
    void SetupAnimations(WeaponId id);

    // Ignored once the pawn is killed.
    void SetClimbing(ClimbState state);
    void SetFalling(bool falling);
    void SetJumping(bool jumping);
    void ForcePlayShotAnimation();
    void ForcePlayReloadAnimation();
    void PlayThrowAnimation();
    // At every pawn's death, also the local pawn's (whose body the death camera then shows).
    void PlayDeathAnimation();

    // What the animator was told (false / 0 without one).
    bool IsClimbing() const { return mIsClimbing; }
    float ClimbingSpeed() const;
    bool IsFalling() const;
    bool IsJumping() const;
    engine::Animator* animator() const { return mAnimator.get(); }

    void OnAttached() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Swaps the controller keeping the body's world pose: the animator moves no root, so it is the swap.
    void SafeChangeRuntimeController(const engine::AssetRef<engine::AnimatorController>& controller);

    float mJumpTime = 0.f;
    engine::Vector3 mLastPosition;
    engine::Handle<engine::Animator> mAnimator;
    bool mDeathPlayed = false;
    bool mIsClimbing = false;
    bool mWasClimbing = false;
};

}  // namespace torvex
