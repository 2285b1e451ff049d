#include "game/character/weapons/WeaponSwitching.h"

#include "game/character/weapons/FpsWeaponModel.h"

namespace torvex {

// Not built yet: nothing is ever taken in hand.
void WeaponSwitching::SelectWeapon(WeaponId) {}
void WeaponSwitching::Hide() {}
void WeaponSwitching::Show() {}
bool WeaponSwitching::TryPlayThrowAnimation() { return false; }
void WeaponSwitching::EnsureInit() {}
bool WeaponSwitching::IsReloading() { return false; }

}  // namespace torvex
