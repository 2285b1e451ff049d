/*
 * Buffers a remote pawn's poses and replays them late. AddState feeds the snapshot ring and the
 * clock offset together; Update turns local time minus a delay into the owner's time, asks the
 * ring for that moment and passes the result to movement and fall extrapolation. OnAttached has to
 * run first, since it creates both buffers.
 */
#include "game/character/pawn/PawnInterpolation.h"

#include "engine/core/Time.h"
#include "game/character/pawn/PawnFallExtrapolation.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnVisibility.h"

namespace torvex {

float PawnInterpolation::LocalTime() { return engine::Time::realtimeSinceStartup(); }

void PawnInterpolation::Awake() {
    mMovement = GetComponent<PawnMovement>();
    mVisibility = GetComponent<PawnVisibility>();
    mFallExtrapolation = GetComponent<PawnFallExtrapolation>();
    mInterestManagement = GetComponent<PawnInterestManagement>();
}

void PawnInterpolation::OnAttached() {
    SetEnabled(!(View && View->isMine));
    // A playback time kept from an earlier life would hold the pawn still until the new clock had
    // passed it.
    mLastT = kNever;
    mLastUpdateTime = kNever;
    mPositionReady = false;
    mHasData = false;
    mTimeIntegrator.emplace(kTimeIntegrationRate);
    mEntityInterpolation.emplace(kSnapshots);
}

void PawnInterpolation::AddState(float networkTime, const engine::Vector3& position, float yaw, float pitch, bool jumping) {
    // A refused snapshot leaves the clock offset untouched too.
    if (!mEntityInterpolation || !mEntityInterpolation->TryAddState(networkTime, position, yaw, pitch, jumping)) return;
    mTimeIntegrator->UpdateOffset(networkTime, LocalTime());
    mHasData = true;
}

void PawnInterpolation::Update() {
    // Also guards the optionals below: mHasData turns true only once both exist.
    if (!mHasData) return;
    const float now = engine::Time::time();
    const PawnVisibility* visibility = mVisibility.get();
    // A pawn without a visibility component counts as unseen.
    if (!(visibility && visibility->IsVisible()) && now - mLastUpdateTime < kUnseenPlacementInterval) {
        mPositionReady = false;
        return;
    }
    mLastUpdateTime = now;
    mPositionReady = true;

    const PawnInterestManagement* interest = mInterestManagement.get();
    // Moving out of range sets the target time back by 0.2 s, so the pawn waits until the clock
    // catches up with mLastT.
    const float delay = interest && interest->IsObserved() ? kObservedDelay : kDelay;
    const float t = mTimeIntegrator->GetRemoteTime(LocalTime() - delay);
    // Playback never goes back, not even when the smoothed clock does.
    if (!(t > mLastT)) return;
    if (mEntityInterpolation->TryGetState(t, mResult)) {
        if (PawnFallExtrapolation* fall = mFallExtrapolation.get()) fall->jumping = mResult.jumping;
        if (PawnMovement* movement = mMovement.get()) movement->SetState(mResult.position, mResult.yaw, mResult.pitch);
    }
    mLastT = t;
}

}  // namespace torvex
