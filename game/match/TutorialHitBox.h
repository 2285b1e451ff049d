#pragma once
#include "engine/core/Behaviour.h"
#include "game/character/weapons/IHitBox.h"

namespace torvex {

// A shootable target of the tutorial: any team's bullets take its health down, and the hit that takes
// it to 0 or below destroys its object.
class TutorialHitBox final : public engine::Behaviour, public IHitBox {
public:
    int health = 100;   // set by the scene

    engine::GameObject& Parent() { return gameObject(); }

    PawnHealth* Pawn() const override { return nullptr; }
    bool IsHead() const override { return false; }
    void TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& hitPoint,
                    const engine::Vector3& hitNormal) override;
    bool CanTakeDamage(Team) const override { return true; }
};

}  // namespace torvex
