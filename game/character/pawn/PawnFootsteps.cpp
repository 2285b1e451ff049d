/*
 * Footsteps come about in two ways. For other pawns Update asks the foot triggers; for the own
 * pawn it only measures movement, and StepRoutine, started at attach, reads the resulting flag on
 * a timer. Climbing and death both return from Update before that point, and death also ends the
 * routine.
 */
#include "game/character/pawn/PawnFootsteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/pawn/FootTrigger.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/weapons/SoundManager.h"

namespace torvex {

void PawnFootsteps::Awake() { mMovement = engine::Handle<PawnMovement>(GetComponent<PawnMovement>()); }

void PawnFootsteps::OnAttached() {
    mIsMovingOnGround = false;
    IsRemoteFalling = false;
    mLastPosition = transform().position();
    if (IsOwnPawn()) StartRoutine(StepRoutine());
}

// Routines outlive a disabled component; the steps must not.
void PawnFootsteps::OnDisable() { StopAllRoutines(); }

void PawnFootsteps::PlayFootstep(bool isMine) {
    ++mStepsPlayed;
    SoundManager::PlayFootstep(transform().position(), isMine);
}

void PawnFootsteps::Update() {
    engine::AudioSource* ladder = _ladderAudioSource.get();
    if (IsKilled()) {
        if (ladder) ladder->Stop();
        return;
    }
    const PawnMovement* movement = mMovement.get();
    if (movement && movement->ClimbingState() != ClimbState::NotClimbing) {
        // Update returns before the measurement below, so the flag must be cleared here or
        // StepRoutine would go on playing steps on the ladder.
        mIsMovingOnGround = false;
        // The isPlaying check keeps a new one-shot from being stacked on the last one every frame.
        if (ladder && !ladder->isPlaying()) ladder->PlayOneShot(_ladderClimbingSound);
        return;
    }
    if (ladder) ladder->Stop();

    const bool own = IsOwnPawn();
    const bool falling = own ? movement && movement->Falling() : IsRemoteFalling;
    const engine::Vector3 position = transform().position();
    if (!own && !falling) {
        // Looked up again only while the handle is empty, which also covers a camera that has been
        // destroyed since.
        if (!mCamera) mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
        const engine::Camera* camera = mCamera.get();
        const bool near = camera && (camera->transform().position() - position).sqrMagnitude() < kHearingDistance * kHearingDistance;
        FootTrigger* left = _leftFoot.get();
        FootTrigger* right = _rightFoot.get();
        // At most one step sounds per frame: when the left foot reports a touch, the right one is
        // not asked until a later frame.
        if (near && ((left && left->UpdateAndCheckTouch()) || (right && right->UpdateAndCheckTouch()))) PlayFootstep(false);
    }
    // A zero step measures no speed: the last one holds.
    if (const float dt = engine::Time::deltaTime(); own && dt > 0.f) {
        // Moving 0.01 in a 0.016 second frame is 0.625 per second, squared about 0.39, and counts
        // as moving; 0.005 gives about 0.1 and does not.
        mIsMovingOnGround = !falling && ((position - mLastPosition) / dt).sqrMagnitude() > kMovingSpeedSq;
        mLastPosition = position;
    }
}

engine::Routine PawnFootsteps::StepRoutine() {
    while (!IsKilled()) {
        if (mIsMovingOnGround) PlayFootstep(true);
        // The interval is chosen at the start of each wait, so entering or leaving the scope
        // changes the pace only from the next wait on.
        co_await engine::Wait::Seconds(*LocalPlayerState::IsSniping ? kScopedStepInterval : kStepInterval);
    }
}

}  // namespace torvex
