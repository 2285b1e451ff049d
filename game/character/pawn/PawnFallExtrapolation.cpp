/*
 * Moves a remote pawn from played-back height to a simulated fall and back, as a state machine run
 * once per late step. The checks stand in an order that lets one call pass through several states,
 * so the end of PreFall already makes the first step of Falling. NotFalling and PreFall leave the
 * height alone, while the other states write mY over it.
 */
#include "game/character/pawn/PawnFallExtrapolation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/character/pawn/PawnAnimations.h"

namespace torvex {

void PawnFallExtrapolation::Awake() { mPawnAnimations = GetComponent<PawnAnimations>(); }

void PawnFallExtrapolation::OnAttached() {
    SetEnabled(!(View && View->isMine));
    falling = false;
    jumping = false;
    mState = State::NotFalling;
    predictedY.reset();
    confirmedFutureY.reset();
    currentY.reset();
    mY = transform().position().y;
    mLastRecordY = mY;
    mFallSpeed = 0.f;
    mFallFinishedTime = 0.f;
}

void PawnFallExtrapolation::SetFalling(bool value) {
    if (PawnAnimations* animations = mPawnAnimations.get()) animations->SetFalling(value);
}

void PawnFallExtrapolation::SetBodyHeight(float y) {
    engine::Vector3 p = transform().position();
    p.y = y;
    transform().SetPosition(p);
}

bool PawnFallExtrapolation::FallTo(float targetY) {
    const float dt = engine::Time::deltaTime();
    mFallSpeed += dt * engine::Physics::gravity().y;
    // The speed changes before the height does: with gravity -10 and a 0.1 second frame, -0.2
    // becomes -1.2 and the body drops 0.12. The maximum stops it exactly at the target, but would
    // also lift it at once to a target above it.
    mY = std::max(targetY, mY + mFallSpeed * dt);
    SetBodyHeight(mY);
    return std::fabs(mY - targetY) < kArrivalDistance;
}

void PawnFallExtrapolation::LateUpdate() {
    if (jumping) return;
    // Read before anything here moves the body, so it is the height the playback gave; the
    // cooldown compares against it.
    const float startY = transform().position().y;
    const float now = engine::Time::time();
    // Kept apart because the start of a fall clears confirmedFutureY. With a last record at 12 and
    // no landing height, the fall may go down to -8.
    if (confirmedFutureY) mLastRecordY = *confirmedFutureY;

    if (mState == State::NotFalling) {
        if (!falling) return;
        mState = State::PreFall;
        mFallStartTime = now;
    }
    if (mState == State::PreFall) {
        if (now - mFallStartTime < kPreFallTime) return;
        if (!falling) {
            mState = State::NotFalling;
            return;
        }
        const float from = currentY.value_or(startY);
        // From 10, a record at 7.5 is more than 2 away and the fall starts at 7.5; with a record
        // at 9 it starts at 10.
        mY = confirmedFutureY && std::fabs(*confirmedFutureY - from) > kRecordJumpLimit ? *confirmedFutureY : from;
        // Cleared so that FinishingFall can only land on a height recorded after the fall began.
        confirmedFutureY.reset();
        mFallSpeed = kStartFallSpeed;
        mState = State::Falling;
    }
    if (mState == State::Falling) {
        if (falling) {
            SetFalling(true);
            // Without a landing height the owner found no ground below: fall, but never further than
            // the probe's depth below where the owner was last seen.
            // A landing above the pawn is no fall's end; the playback brings the pawn there instead.
            FallTo(std::min(predictedY.value_or(mLastRecordY - kUnknownLandingDepth), mY));
            return;
        }
        mState = State::FinishingFall;
    }
    if (mState == State::FinishingFall) {
        // No record has arrived since the fall began, so there is no height to land on and the
        // playback takes over at once.
        if (!confirmedFutureY) {
            SetFalling(false);
            mState = State::NotFalling;
            return;
        }
        if (!FallTo(*confirmedFutureY)) return;
        SetFalling(false);
        mFallFinishedTime = now;
        mState = State::FallCooldown;
    }
    if (mState == State::FallCooldown) {
        // Holds the landed height until the playback comes within 0.05 of it, or for one second at
        // most, so the body does not jump back up to an older snapshot.
        SetBodyHeight(mY);
        if (std::fabs(startY - mY) < kArrivalDistance || now - mFallFinishedTime > kCooldownTime) mState = State::NotFalling;
    }
}

}  // namespace torvex
