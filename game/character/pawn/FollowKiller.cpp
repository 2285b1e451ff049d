/*
 * On the local player's death this component picks a target, the killer or else the player's own
 * pawn, and enables itself; the next spawn disables it. While enabled, LateUpdate flies the camera
 * to a point in front of the target's head and looks back at it. The target is checked every
 * frame, and the camera stays where it is once the target is gone.
 */
#include "game/character/pawn/FollowKiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/Layers.h"

namespace torvex {

using engine::Vector3;

void FollowKiller::Start() {
    *sInstance = engine::Handle<FollowKiller>(this);
    SetEnabled(false);
}

void FollowKiller::OnDestroy() {
    KillListener::OnDestroy();
    // Cleared only if it still names this object, so a newer instance that has registered itself
    // is kept.
    if (sInstance->Is(this)) *sInstance = nullptr;
}

engine::Transform* FollowKiller::OwnPawn() {
    PawnMovement* own = PawnMovement::Local();
    return own ? &own->transform() : nullptr;
}

void FollowKiller::OnLocalPlayerWasKilledBy(int killerId) {
    // Offline the killer is a bot, which the health component names through SetKillerBot.
    if (engine::net::Network::offlineMode()) return;
    PawnHealth* killer = PawnHealth::Find(killerId);
    // With neither a killer nor an own pawn there is nothing to follow, and the component stays as
    // it was.
    if (Follow(killer ? &killer->transform() : OwnPawn())) SetEnabled(true);
}

void FollowKiller::SetKillerBot(engine::Transform* bot) {
    FollowKiller* instance = sInstance->get();
    if (!instance) return;
    if (instance->Follow(bot ? bot : OwnPawn())) instance->SetEnabled(true);
}

void FollowKiller::OnLocalPlayerSpawned() { SetEnabled(false); }

bool FollowKiller::Follow(engine::Transform* target) {
    if (!target) return false;
    mKillerTransform = engine::Handle<engine::Transform>(target);
    const auto* pawn = target->GetComponent<PawnComponent>();
    // View serves as a token for the pawn's current life. A target without one is followed for as
    // long as its transform exists.
    mKillerHasLife = pawn && pawn->View;
    mKillerLife = mKillerHasLife ? pawn->View : nullptr;
    return true;
}

engine::Transform* FollowKiller::Target() const {
    engine::Transform* target = mKillerTransform.get();
    // The flag is needed because an expired token locks to null just like one that was never set.
    if (!target || !mKillerHasLife) return target;
    const auto* pawn = target->GetComponent<PawnComponent>();
    const auto life = mKillerLife.lock();
    // A pawn whose View has been replaced is no longer the one that was followed, even though its
    // transform is still alive.
    return pawn && life && pawn->View == life ? target : nullptr;
}

void FollowKiller::LateUpdate() {
    engine::Transform* target = Target();
    if (!target) return;
    const Vector3 head = target->TransformPoint(Vector3(0.f, kHeadHeight, 0.f));
    mTargetCameraPosition = target->TransformPoint(Vector3(0.f, kHeadHeight, kDistanceInFront));

    const Vector3 way = mTargetCameraPosition - head;
    const float distance = way.magnitude();
    // Kept for this frame only: a hit names a collider that may not live to the next.
    engine::RaycastHit hit;
    // The distance check comes first because it also guards the division that normalises the
    // direction.
    if (distance > 0.f &&
        engine::Physics::SphereCast(head, kObstacleRadius, way / distance, hit, distance, Layers::DefaultMask()))
        mTargetCameraPosition = hit.point + hit.normal * kWallClearance;

    engine::Transform& camera = transform();
    // Each frame covers a share of the remaining way: at a product of 0.1, a gap of 10 shrinks to
    // 9, then 8.1, so the flight slows as it arrives.
    camera.SetPosition(Vector3::Lerp(camera.position(), mTargetCameraPosition, kFlySpeed * engine::Time::deltaTime()));
    camera.LookAt(head);
}

}  // namespace torvex
