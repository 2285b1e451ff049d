#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/foundation/Team.h"

namespace torvex {

class Chicken;
class PawnHealth;

// A trigger collider on the layer "ExplosionHitReceivers" under a pawn or a creature: area damage
// reaches the pawn's health or the creature through it. Both are looked up on the first damage and kept
// for the receiver's life.
class ExplosionHitReceiver final : public engine::Behaviour {
public:
    // isGrenade: the damage type is GrenadeExplosion, otherwise Rocket. Nothing while disabled.
    void TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& point,
                    const engine::Vector3& normal, bool isGrenade, std::optional<engine::Vector3> origin);

private:
    bool mFirst = true;
    engine::Handle<PawnHealth> mHealth;
    engine::Handle<Chicken> mChicken;
};

}  // namespace torvex
