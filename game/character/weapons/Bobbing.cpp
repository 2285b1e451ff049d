#include "game/character/weapons/Bobbing.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/character/pawn/LocalPlayerState.h"

namespace torvex {
namespace {
// Below this ground speed (units per second) the player counts as standing.
constexpr float kMinWalkingSpeed = 1.f;
// Phase speed, in radians per second, while the bob runs out.
constexpr float kRunOutRate = 1.f;
// Fraction of the remaining way per second that the object follows the bob with.
constexpr float kFollowRate = 10.f;
}  // namespace

void Bobbing::Start() {
    mInitialPosition = transform().localPosition();
    mStarted = true;
}

void Bobbing::OnDisable() {
    if (mStarted) transform().SetLocalPosition(mInitialPosition);
}

void Bobbing::LateUpdate() {
    if (!*LocalPlayerState::BobbingAllowed) {
        mBobbingDelta = mTimer = mLastDelta = 0.f;
        mShouldStop = false;
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float speed = *LocalPlayerState::HorizontalVelocity;
    if (!*LocalPlayerState::IsGrounded || speed < kMinWalkingSpeed) {
        if (mBobbingDelta == 0.f) {
            // At rest the object still settles on its initial position: a bob cut off by a throw, or
            // ended at a zero crossing before the glide got there, would otherwise leave the view off it.
            mTimer = 0.f;
            transform().SetLocalPosition(engine::Vector3::Lerp(transform().localPosition(), mInitialPosition, kFollowRate * dt));
            return;
        }
        mShouldStop = true;
    } else {
        mShouldStop = false;
    }

    mTimer += dt * (mShouldStop ? kRunOutRate : speed * _speedCoef);
    if (mTimer > 2.f * engine::Mathf::PI) mTimer -= 2.f * engine::Mathf::PI;
    mBobbingDelta = std::sin(mTimer) * _bobbingAmount;
    const bool crossedZero = (mBobbingDelta <= 0.f && mLastDelta > 0.f) || (mBobbingDelta > 0.f && mLastDelta <= 0.f);
    if (mShouldStop && crossedZero) {
        mShouldStop = false;
        mBobbingDelta = 0.f;
        mTimer = 0.f;
    }
    mLastDelta = mBobbingDelta;
    const engine::Vector3 target = mInitialPosition + engine::Vector3::up * mBobbingDelta;
    transform().SetLocalPosition(engine::Vector3::Lerp(transform().localPosition(), target, kFollowRate * dt));
}

}  // namespace torvex
