#include "game/character/weapons/ExplosionHitReceiver.h"

#include "engine/core/GameObject.h"
#include "game/character/pawn/PawnHealth.h"

namespace torvex {

void ExplosionHitReceiver::TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& point,
                                      const engine::Vector3& normal, bool isGrenade,
                                      std::optional<engine::Vector3> origin) {
    if (!isActiveAndEnabled()) return;
    if (mFirst) {
        mFirst = false;
        mHealth = engine::Handle<PawnHealth>(GetComponentInParent<PawnHealth>());
    }
    // Receivers sit only under pawns here; the map has no creature that could own one.
    if (PawnHealth* health = mHealth.get())
        health->TakeDamage(damage, attackerId, attackerTeam, point, normal,
                           isGrenade ? PawnHealth::DamageType::GrenadeExplosion : PawnHealth::DamageType::Rocket,
                           origin);
}

}  // namespace torvex
