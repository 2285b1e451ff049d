#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/character/weapons/IHitBox.h"

namespace torvex {

// One body collider of a pawn as a bullet target; it hands the damage to the pawn's health.
class HitBox final : public engine::Behaviour, public IHitBox {
public:
    bool _isHead = false;

    // Once per pawn, by its health: the local player's own boxes switch their collider off and keep no
    // parent, so nothing of this client hits them.
    void Init(PawnHealth& parent, bool isMine);

    PawnHealth* Pawn() const override;
    bool IsHead() const override { return _isHead; }
    void TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& hitPoint,
                    const engine::Vector3& hitNormal) override;
    bool CanTakeDamage(Team shooterTeam) const override;

private:
    engine::Handle<PawnHealth> mParent;
};

}  // namespace torvex
