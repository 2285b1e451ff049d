/*
 * Passes area damage on to whatever owns the collider: the health found among its parents,
 * otherwise the creature. The parent lookup runs once, on the first call that finds the receiver
 * enabled, and later calls reuse the handles.
 */
#include "game/character/weapons/ExplosionHitReceiver.h"

#include "engine/core/GameObject.h"
#include "game/character/bots/Chicken.h"
#include "game/character/pawn/PawnHealth.h"

namespace torvex {

void ExplosionHitReceiver::TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& point,
                                      const engine::Vector3& normal, bool isGrenade,
                                      std::optional<engine::Vector3> origin) {
    if (!isActiveAndEnabled()) return;
    if (mFirst) {
        mFirst = false;
        mHealth = engine::Handle<PawnHealth>(GetComponentInParent<PawnHealth>());
        mChicken = engine::Handle<Chicken>(GetComponentInParent<Chicken>());
    }
    // Health wins when both are found; the chicken's call carries neither the damage type nor the
    // origin.
    if (PawnHealth* health = mHealth.get())
        health->TakeDamage(damage, attackerId, attackerTeam, point, normal,
                           isGrenade ? PawnHealth::DamageType::GrenadeExplosion : PawnHealth::DamageType::Rocket,
                           origin);
    else if (Chicken* chicken = mChicken.get())
        chicken->TakeDamage(damage, attackerId, attackerTeam, point, normal);
}

}  // namespace torvex
