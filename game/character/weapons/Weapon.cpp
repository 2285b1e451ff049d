/*
 * Holds the rules weapons share: when to fire automatically, how ammunition is written and how
 * damage fades with distance. None of these methods changes the weapon; ShouldAutoShoot reads its
 * timing and range, and the other two work from their arguments alone.
 */
#include "game/character/weapons/Weapon.h"

#include "engine/math/Mathf.h"
#include "game/character/weapons/AutoFire.h"
#include "game/character/weapons/IHitBox.h"

namespace torvex {

bool Weapon::ShouldAutoShoot(const AutoFire& probe, float time, Team shooterTeam, int& metersTooFar) const {
    // Set before any return, so waiting for the delay or having no valid target reports -1. With
    // Range 100, a target at 100.4 gives 1.
    metersTooFar = -1;
    if (time < LastShotTime + MinDelay) return false;
    const IHitBox* target = probe.CurrentHitbox();
    if (!target || !target->CanTakeDamage(shooterTeam)) return false;
    if (probe.Distance() <= static_cast<float>(Range)) return true;
    // The probe reports the largest float when it has no distance; the cast saturates instead of overflowing.
    metersTooFar = engine::Mathf::CeilToInt(probe.Distance() - static_cast<float>(Range));
    return false;
}

std::string Weapon::BulletsToString(int bulletsInWeapon, int bulletsAvailableForReload) {
    return std::to_string(bulletsInWeapon) + "/" + std::to_string(bulletsAvailableForReload);
}

int Weapon::DamageDropOff(float distance, float dropOffStart, float dropOffEnd, int minDamage, int maxDamage) {
    if (distance < dropOffStart) return maxDamage;
    if (distance > dropOffEnd) return minDamage;
    // Here dropOffStart <= distance <= dropOffEnd; equal ends would divide 0 by 0.
    const float span = dropOffEnd - dropOffStart;
    // With ends 2 and 10 and damage from 100 down to 20, distance 6 gives t = 0.5 and damage 60.
    // Equal ends give maxDamage at that exact distance.
    const float t = span > 0.f ? (distance - dropOffStart) / span : 0.f;
    const float damage = engine::Mathf::Lerp(static_cast<float>(maxDamage), static_cast<float>(minDamage), t);
    return engine::Mathf::Max(minDamage, engine::Mathf::RoundToInt(damage));
}

}  // namespace torvex
