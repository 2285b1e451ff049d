/*
 * Turns a pawn's motion and events into animator parameters. Update derives the walking speeds
 * from the change in position between frames, while the setters pass on climbing, falling, jumping
 * and one-shot actions as they arrive. OnAttached must run at the start of each life, because it
 * resets the last position and the death flag that the other methods rely on. Once the pawn is
 * killed those inputs are ignored, and only PlayDeathAnimation still acts on the animator.
 */
#include "game/character/pawn/PawnAnimations.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/character/weapons/TPWeaponConfig.h"

namespace torvex {
namespace {
// Speeds below 0.1 units per second count as standing still and get the shorter damping time, so
// the legs settle faster when stopping than they follow a moving body.
constexpr float kStillSpeed = 0.1f;
constexpr float kStillDamping = 0.03f;
constexpr float kMovingDamping = 0.15f;
}  // namespace

void PawnAnimations::Awake() {
    mAnimator = engine::Handle<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
    engine::Animator* animator = mAnimator.get();
    if (!animator) return;
    // The knife's controller is the starting one, until SetupAnimations picks another for the
    // weapon in hand.
    if (const auto knife = TPWeaponConfig::Find(WeaponId::Knife)) animator->SetController(knife->animationController);
}

void PawnAnimations::OnAttached() {
    // From where the body stands now: from the origin, the first frame would read thousands of m/s.
    mLastPosition = transform().position();
    mDeathPlayed = false;
    mIsClimbing = false;
    mWasClimbing = false;
    IsSniping = false;
    if (engine::Animator* animator = mAnimator.get()) {
        const bool animate = !View->isMine;
        // A pooled body comes back with its last life's states and weights: start it over.
        if (animate && animator->enabled()) animator->Rebind();
        animator->SetEnabled(animate);
    }
}

void PawnAnimations::SafeChangeRuntimeController(const engine::AssetRef<engine::AnimatorController>& controller) {
    if (engine::Animator* animator = mAnimator.get()) animator->SetController(controller);
}

void PawnAnimations::SetupAnimations(WeaponId id) {
    // A killed pawn keeps its controller, so a late weapon change does not disturb the death
    // animation. An id without a configuration or controller leaves the current one in place.
    if (!View || View->isMine || IsKilled()) return;
    if (const auto config = TPWeaponConfig::Find(id); config && config->animationController)
        SafeChangeRuntimeController(config->animationController);
}

void PawnAnimations::Update() {
    if (IsKilled()) return;
    const float dt = engine::Time::deltaTime();
    // A zero or paused step has no speed to show; dividing by it would poison the damped speeds for good.
    if (!(dt > 0.f)) return;
    const engine::Vector3 position = transform().position();
    // Speed in the body's own axes: an unscaled body that moved 0.1 units along its forward in
    // 0.02 s gives z = 5, whichever way it faces in the world.
    const engine::Vector3 velocity = transform().InverseTransformDirection((position - mLastPosition) / dt);
    float x = velocity.x, z = velocity.z;
    const float dampX = std::fabs(x) < kStillSpeed ? kStillDamping : kMovingDamping;
    const float dampZ = std::fabs(z) < kStillSpeed ? kStillDamping : kMovingDamping;
    // Each axis keeps its direction but loses its measured size: 5 becomes 0.6 and -5 becomes
    // -0.6, while an axis below 0.1 passes through unchanged.
    if (IsSniping) {
        if (std::fabs(x) >= kStillSpeed) x = engine::Mathf::Sign(x) * kSnipingSpeed;
        if (std::fabs(z) >= kStillSpeed) z = engine::Mathf::Sign(z) * kSnipingSpeed;
    }
    if (engine::Animator* animator = mAnimator.get()) {
        animator->SetFloat(SpeedXHash, x, dampX, dt);
        animator->SetFloat(SpeedZHash, z, dampZ, dt);
    }
    // Not reached in a zero-length step, so a move made during one is counted in the next step
    // with a positive time.
    mLastPosition = position;
    mWasClimbing = mIsClimbing;
}

void PawnAnimations::SetClimbing(ClimbState state) {
    if (IsKilled()) return;
    const bool climbing = state != ClimbState::NotClimbing;
    engine::Animator* animator = mAnimator.get();
    // The weight is written only when the new state differs from the one the last Update recorded,
    // so repeated calls during a climb leave the layer alone.
    if (animator && climbing && !mWasClimbing) animator->SetLayerWeight(kUpperBodyLayer, 0.f);
    if (animator && !climbing && mWasClimbing) animator->SetLayerWeight(kUpperBodyLayer, 1.f);
    mIsClimbing = climbing;
    if (!animator) return;
    animator->SetBool(IsClimbingHash, climbing);
    // The sign gives the direction of the climb; a state that is neither Up nor Down keeps 0.
    float speed = 0.f;
    if (state == ClimbState::Up) speed = 1.f;
    if (state == ClimbState::Down) speed = -1.f;
    animator->SetFloat(ClimbingHash, speed);
}

void PawnAnimations::SetFalling(bool falling) {
    if (IsKilled()) return;
    if (engine::Animator* animator = mAnimator.get()) animator->SetBool(IsFallingHash, falling);
}

void PawnAnimations::SetJumping(bool jumping) {
    if (IsKilled()) return;
    if (engine::Animator* animator = mAnimator.get()) animator->SetBool(IsJumpingHash, jumping);
}

void PawnAnimations::ForcePlayShotAnimation() {
    if (IsKilled()) return;
    if (engine::Animator* animator = mAnimator.get()) animator->SetTrigger(ShotHash);
}

void PawnAnimations::ForcePlayReloadAnimation() {
    if (IsKilled()) return;
    if (engine::Animator* animator = mAnimator.get()) animator->SetTrigger(ReloadHash);
}

void PawnAnimations::PlayThrowAnimation() {
    if (IsKilled()) return;
    if (engine::Animator* animator = mAnimator.get()) animator->SetTrigger(ThrowHash);
}

void PawnAnimations::PlayDeathAnimation() {
    engine::Animator* animator = mAnimator.get();
    if (!animator) return;
    // The local pawn's animator has been off since attach and must be on before the trigger can
    // show anything.
    animator->SetEnabled(true);
    // A repeated death report in the same life must not start the animation again; OnAttached
    // clears the flag.
    if (mDeathPlayed) return;
    mDeathPlayed = true;
    // Otherwise the aiming pose of the upper body would play over the fall.
    animator->SetLayerWeight(kUpperBodyLayer, 0.f);
    animator->SetTrigger(DeathHash);
}

float PawnAnimations::ClimbingSpeed() const {
    const engine::Animator* animator = mAnimator.get();
    return animator ? animator->GetFloat(ClimbingHash) : 0.f;
}

bool PawnAnimations::IsFalling() const {
    const engine::Animator* animator = mAnimator.get();
    return animator && animator->GetBool(IsFallingHash);
}

bool PawnAnimations::IsJumping() const {
    const engine::Animator* animator = mAnimator.get();
    return animator && animator->GetBool(IsJumpingHash);
}

}  // namespace torvex
