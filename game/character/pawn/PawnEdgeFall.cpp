/*
 * Each late step either looks for a ledge in front of a standing pawn or pushes a pawn that is
 * already rolling. TryStartRoll picks the direction and switches the input off, and Roll applies a
 * growing push along it. A timeout, a ladder, a detach and a disable all end a roll through
 * EndRoll, the one place here that switches the input back on.
 */
#include "game/character/pawn/PawnEdgeFall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/Layers.h"

namespace torvex {

using engine::Vector3;

void PawnEdgeFall::Awake() {
    mController = GetComponent<engine::CharacterController>();
    mMovement = GetComponent<PawnMovement>();
    DefaultLayerMask = Layers::DefaultMask();
}

void PawnEdgeFall::OnAttached() {
    mTime = 0.f;
    mRollingSpeed = 0.f;
    mRollingDirection = Vector3::zero;
    mState = State::Normal;
    SetEnabled(View && View->isMine && !View->isBot);
}

void PawnEdgeFall::OnDetached() { EndRoll(); }

void PawnEdgeFall::OnDisable() { EndRoll(); }

void PawnEdgeFall::Update() { *sMoving = false; }

void PawnEdgeFall::LateUpdate() {
    if (*sMoving || !mController || !mMovement) return;
    if (mMovement->IsOnLadder() || mMovement->NearLadder()) {
        // A ladder takes the pawn over; a roll cut short here must not keep the input off.
        EndRoll();
        return;
    }
    if (mState == State::Normal)
        TryStartRoll();
    else if (mState == State::RollingOverEdge)
        Roll(engine::Time::deltaTime());
}

void PawnEdgeFall::TryStartRoll() {
    if (mController->velocity().sqrMagnitude() > kStillSpeedSqr) return;
    const engine::Transform& body = transform();
    const Vector3 position = body.position();
    const Vector3 ahead = body.forward() * _offset;
    // The ray starts 1 above the body and runs 2.4 down, so ground up to 1.4 below the pawn's
    // position still counts as ground ahead and prevents a roll.
    const bool groundAhead =
        engine::Physics::Raycast(position + Vector3::up * kProbeLift + ahead, Vector3::down, kProbeLength, DefaultLayerMask);
    if (groundAhead || !mMovement->IsGrounded()) return;

    // Normalizing drops the length of _offset: the straight test point lies one unit ahead
    // whatever the probe distance. For an unscaled body the right-hand one lies at (1, 0, 1),
    // which gives a diagonal roll.
    const Vector3 basePoint = position + ahead.normalized();
    for (const Vector3& offset : TestOffsets) {
        const Vector3 point = basePoint + body.TransformVector(offset);
        // A point qualifies only if a sphere of the controller's radius fits there and the unit
        // above it is clear. The first fit wins, and if none fits the state stays Normal and the
        // next late step tries again.
        if (engine::Physics::CheckSphere(point, mController->radius(), DefaultLayerMask)) continue;
        if (engine::Physics::Linecast(point, point + Vector3::up)) continue;
        mRollingDirection = (point - position).normalized();
        mRollingSpeed = 0.f;
        *sMoving = true;
        mMovement->SetInputEnabled(false);
        mState = State::RollingOverEdge;
        mTime = engine::Time::time();
        return;
    }
}

void PawnEdgeFall::Roll(float dt) {
    if (engine::Time::time() >= mTime + kRollSeconds) {
        EndRoll();
        return;
    }
    mController->Move(mRollingDirection * mRollingSpeed * dt);
    // The limit applies to the controller's measured speed, not to mRollingSpeed, so a pawn that
    // is held back keeps gaining push: 0.1 seconds adds 1 per second.
    if (mController->velocity().sqrMagnitude() < kRollSpeedLimitSqr) mRollingSpeed += dt * kRollAcceleration;
}

void PawnEdgeFall::EndRoll() {
    // Without this check, a detach or ladder outside a roll would switch on input that something
    // else had turned off.
    if (mState != State::RollingOverEdge) return;
    mRollingSpeed = 0.f;
    mState = State::Normal;
    if (PawnMovement* movement = mMovement.get()) movement->SetInputEnabled(true);
}

}  // namespace torvex
