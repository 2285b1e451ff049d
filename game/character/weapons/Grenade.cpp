/*
 * Runs a grenade as a timer on a physics body. Throw stores the owner and the detonation time,
 * registers the transform with the indicator system and gives the impulse; Update then polls the
 * network clock until the fuse ends, and OnDestroy takes the transform off the indicators. Until
 * Throw has set mThrown, Update and OnDestroy do nothing. FixedUpdate keeps the speed samples by
 * which OnCollisionEnter judges how hard a bounce was.
 */
#include "game/character/weapons/Grenade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/character/weapons/ExplosionDamage.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/character/weapons/SoundManager.h"
#include "game/hud/GrenadeIndicatorSystem.h"

namespace torvex {

GrenadeIndicatorSystem* Grenade::Indicators() {
    if (!sIndicators->get())
        *sIndicators = engine::Handle<GrenadeIndicatorSystem>(engine::Object::FindObjectOfType<GrenadeIndicatorSystem>());
    return sIndicators->get();
}

void Grenade::Throw(const engine::Vector3& position, const engine::Vector3& direction, double startTime, int ownerId,
                    Team ownerTeam) {
    // Tested before the grenade is registered or mThrown is set, so OnDestroy has nothing to undo
    // for a dropped throw.
    if (!engine::Vector3::IsFinite(position) || !engine::Vector3::IsFinite(direction) || !std::isfinite(startTime)) {
        Destroy(&gameObject());
        return;
    }
    if (GrenadeIndicatorSystem* indicators = Indicators()) indicators->Add(&transform());
    mThrown = true;
    mThrowTime = engine::Time::time();
    mOwnerTeam = ownerTeam;
    mIsMine = ownerId == engine::net::Network::localPlayerId();
    mOwnerId = ownerId;
    transform().SetPosition(position);
    // With the default fuse and the clock at 100, a start of 99.8 detonates at 102.8, while a
    // start of 105 is cut to 100 and detonates at 103.
    mDetonationTime = std::min(startTime, engine::net::Network::time()) + static_cast<double>(timeToExplode);
    // A peer's direction may be of any length; the throw's strength is the template's.
    mDirection = direction.sqrMagnitude() > 0.f ? direction.normalized() : engine::Vector3::zero;
    if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce(mDirection * _throwForce, engine::ForceMode::Impulse);
}

void Grenade::Update() {
    if (!mThrown) return;
    if (engine::Time::time() > mThrowTime + kTrailDelay)
        if (auto* trail = GetComponent<engine::TrailRenderer>(); trail && !trail->enabled()) trail->SetEnabled(true);
    if (engine::net::Network::time() < mDetonationTime) return;
    SetEnabled(false);
    if (mIsMine)
        if (auto* damage = GetComponent<ExplosionDamage>()) damage->DealDamage(_range, _damage, mOwnerId, mOwnerTeam, true);
    if (ExplosionPool* pool = ExplosionPool::Find()) pool->PlayExplosion(transform().position());
    Destroy(&gameObject());
}

void Grenade::FixedUpdate() {
    // Shift first, then sample: in the other order both slots would hold the newest speed and the
    // older step would be lost.
    mSqrSpeedBeforeContact[1] = mSqrSpeedBeforeContact[0];
    if (const auto* body = GetComponent<engine::Rigidbody>()) mSqrSpeedBeforeContact[0] = body->velocity().sqrMagnitude();
}

void Grenade::OnCollisionEnter(const engine::Collision& collision) {
    // A fast impact is reported a step late, once the contact has already taken the speed: against the
    // map, which does not move, the grenade's own speed of the steps before stands for the relative one.
    float sqrSpeed = collision.relativeVelocity.sqrMagnitude();
    // A reported 1 with samples of 16 and 4 counts as 16, above the threshold of 9, and sounds.
    if (!collision.rigidbody) sqrSpeed = std::max({sqrSpeed, mSqrSpeedBeforeContact[0], mSqrSpeedBeforeContact[1]});
    if (sqrSpeed > kBounceSoundSqrSpeed) SoundManager::PlayGrenadeHit(transform().position());
}

void Grenade::OnDestroy() {
    if (!mThrown) return;
    // Reads the handle directly, so a grenade being destroyed does not start a scene search.
    if (GrenadeIndicatorSystem* indicators = sIndicators->get()) indicators->Remove(&transform());
}

}  // namespace torvex
