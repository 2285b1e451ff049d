#pragma once
#include "engine/math/Vector3.h"
#include "game/foundation/Team.h"

namespace torvex {

class PawnHealth;

// Something a bullet can damage: a pawn's body part, a creature, a tutorial target.
class IHitBox {
public:
    virtual ~IHitBox() = default;
    // The health of the pawn this box belongs to, or null for a target that is not a pawn.
    virtual PawnHealth* Pawn() const = 0;
    virtual bool IsHead() const = 0;
    virtual void TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& hitPoint,
                            const engine::Vector3& hitNormal) = 0;
    virtual bool CanTakeDamage(Team shooterTeam) const = 0;
};

}  // namespace torvex
