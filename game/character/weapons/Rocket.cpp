/*
 * Moves a rocket by interpolation instead of physics: Launch fixes the start, end and duration of
 * a straight path, and Update turns elapsed network time into a fraction t of it. The rocket
 * explodes once t reaches mExplosionT, which starts at 1 and can be brought forward by the owner's
 * enemy probe or by ExplodeAt. Launch has to run before the first Update, which reads the values
 * it sets.
 */
#include "game/character/weapons/Rocket.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/character/weapons/ExplosionDamage.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/character/weapons/RocketShooting.h"
#include "game/foundation/GameLayers.h"
#include "game/foundation/Layers.h"

namespace torvex {

void Rocket::SetShown(bool shown) {
    mShown = shown;
    if (auto* mesh = GetComponentInChildren<engine::MeshRenderer>(true)) mesh->SetEnabled(shown);
    if (auto* trail = GetComponentInChildren<engine::TrailRenderer>(true)) {
        // Cleared before it is enabled, so the trail starts at the present position without older
        // points.
        if (shown) trail->Clear();
        trail->SetEnabled(shown);
    }
}

void Rocket::Launch(std::int16_t id, const engine::Vector3& origin, const engine::Vector3& direction, int ownerId,
                    Team ownerTeam, double launchTime) {
    mId = id;
    SetShown(false);
    mDirection = direction.sqrMagnitude() > 0.f ? direction.normalized() : engine::Vector3::forward;
    transform().SetPositionAndRotation(origin, engine::Quaternion::LookRotation(mDirection));
    mIsMine = ownerId == engine::net::Network::localPlayerId();
    mEnemiesLayerMask = mIsMine ? engine::LayerMask::Bit(GameLayers::Enemies) : 0;
    mOwnerId = ownerId;
    mOwnerTeam = ownerTeam;
    mOrigin = origin;
    engine::RaycastHit hit;
    const float range = std::max(0.f, _range);
    // Only the map shortens the path here; enemies move, so Update probes for them during the
    // flight.
    mEnd = engine::Physics::Raycast(origin, mDirection, hit, range, Layers::DefaultMask(),
                                    engine::QueryTriggerInteraction::Ignore)
               ? hit.point
               : origin + mDirection * range;
    mMaxDistance = engine::Vector3::Distance(origin, mEnd);
    mStartTime = launchTime;
    mMaxDuration = _speed > 0.f ? mMaxDistance / _speed : 0.f;
    // The negated test also catches NaN, which a plain "<= 0" would let through.
    if (!(mMaxDuration > 0.f)) mEnd = mOrigin;   // a rocket that cannot fly goes off where it is
}

void Rocket::ExplodeAt(float t) {
    if (std::isfinite(t)) mExplosionT = std::clamp(t, 0.f, 1.f);
}

void Rocket::Update() {
    if (mExploded) return;
    // A flight of no duration is over at once; the blend stays between the path's ends.
    const double elapsed = engine::net::Network::time() - mStartTime;
    // A path of 30 units at speed 10 lasts 3 seconds, so 1.5 seconds after the launch t is 0.5.
    const float t = mMaxDuration > 0.f ? static_cast<float>(elapsed / static_cast<double>(mMaxDuration)) : 1.f;
    transform().SetPosition(engine::Vector3::Lerp(mOrigin, mEnd, t));
    const engine::Vector3 at = transform().position();
    if (!mShown && engine::Vector3::Distance(at, mOrigin) > kShowDistance) SetShown(true);
    // An mExplosionT of 1 means nothing is scheduled yet, so a hit that lowers it ends the probing
    // and is announced once.
    if (mIsMine && mExplosionT == 1.f && mMaxDistance > 0.f) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(at, mDirection, hit, _speed * kProbeSeconds, mEnemiesLayerMask)) {
            // An enemy struck 12 units from the origin of a 30 unit path gives 0.4.
            mExplosionT = std::clamp(engine::Vector3::Distance(mOrigin, hit.point) / mMaxDistance, 0.f, 1.f);
            if (RocketShooting* manager = Manager.get()) manager->OnExplosionScheduled(mId, mExplosionT);
        }
    }
    // Tested after the probe, so a point scheduled in this step that t has already reached goes
    // off at once.
    if (t >= mExplosionT) Explode();
}

void Rocket::Explode() {
    if (mExploded) return;
    mExploded = true;
    // Where the path says it goes off, also when the probe scheduled a point the flight has passed.
    transform().SetPosition(engine::Vector3::Lerp(mOrigin, mEnd, mExplosionT));
    if (auto* trail = GetComponentInChildren<engine::TrailRenderer>(true)) trail->SetEnabled(false);
    if (_playExplosionFX)
        if (ExplosionPool* pool = ExplosionPool::Find()) pool->PlayExplosion(transform().position());
    if (mIsMine)
        if (auto* damage = GetComponent<ExplosionDamage>()) damage->DealDamage(_explosionRange, _damage, mOwnerId, mOwnerTeam, false);
    Destroy(&gameObject());
}

}  // namespace torvex
