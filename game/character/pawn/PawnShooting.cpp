#include "game/character/pawn/PawnShooting.h"

namespace torvex {

void PawnShooting::OnAttached() { FireRequested = false; }

// Weapons and their input are not built yet: a life has nothing to fire.
void PawnShooting::InitWeapons(const std::vector<WeaponId>&) {}
void PawnShooting::OnHitscanShotMessage() {}

void PawnShooting::Enable() {
    if (IsKilled()) return;
    SetEnabled(true);
    if (_isShootingEnabled) _isShootingEnabled->SetValue(true);
}

void PawnShooting::Disable() {
    SetEnabled(false);
    if (_isShootingEnabled) _isShootingEnabled->SetValue(false);
}

}  // namespace torvex
