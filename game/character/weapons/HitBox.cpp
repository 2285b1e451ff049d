/*
 * Forwards damage and team checks on one collider to the pawn health given in Init; with no parent
 * held, damage is dropped and CanTakeDamage answers false.
 */
#include "game/character/weapons/HitBox.h"

#include <optional>

#include "engine/physics/Collider.h"
#include "game/character/pawn/PawnHealth.h"

namespace torvex {

void HitBox::Init(PawnHealth& parent, bool isMine) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(!isMine);
    if (!isMine) mParent = &parent;
}

PawnHealth* HitBox::Pawn() const { return mParent.get(); }

// Passed on as Bullet damage without a look at _isHead, so a head bonus must already be in the
// damage.
void HitBox::TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& hitPoint,
                        const engine::Vector3& hitNormal) {
    if (PawnHealth* parent = mParent.get())
        parent->TakeDamage(damage, attackerId, attackerTeam, hitPoint, hitNormal, PawnHealth::DamageType::Bullet,
                           std::nullopt);
}

bool HitBox::CanTakeDamage(Team shooterTeam) const {
    const PawnHealth* parent = mParent.get();
    return parent && parent->CanTakeDamage(shooterTeam);
}

}  // namespace torvex
