/*
 * Finds the zombie among its parents once, in Awake, and forwards damage, point and normal without
 * the attacker's id and team; with no zombie the hit is dropped.
 */
#include "game/character/bots/ZombieHitBox.h"

#include "engine/core/GameObject.h"
#include "game/character/bots/Zombie.h"

namespace torvex {

void ZombieHitBox::Awake() { m_Zombie = engine::Handle<Zombie>(GetComponentInParent<Zombie>()); }

void ZombieHitBox::TakeDamage(int damage, int, Team, const engine::Vector3& hitPoint, const engine::Vector3& hitNormal) {
    if (Zombie* zombie = m_Zombie.get()) zombie->TakeDamage(damage, hitPoint, hitNormal);
}

}  // namespace torvex
