#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/character/weapons/IHitBox.h"

namespace torvex {

class Zombie;

// A body part of a zombie that bullets find: passes the hit to the zombie above it.
class ZombieHitBox final : public engine::Behaviour, public IHitBox {
public:
    bool m_IsHead = false;

    PawnHealth* Pawn() const override { return nullptr; }
    bool IsHead() const override { return m_IsHead; }
    void TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& hitPoint,
                    const engine::Vector3& hitNormal) override;
    bool CanTakeDamage(Team) const override { return true; }

protected:
    void Awake() override;

private:
    engine::Handle<Zombie> m_Zombie;
};

}  // namespace torvex
