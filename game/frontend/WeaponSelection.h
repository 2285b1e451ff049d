#pragma once
#include <vector>

#include "game/character/weapons/WeaponId.h"

namespace torvex {

// The record of owned and equipped weapons, from which every life takes its loadout. Nothing sells
// weapons yet, so every player holds what a new player is given: the rifle every new player owns,
// equipped as primary, and then, as always, the knife.
class WeaponSelection {
public:
    WeaponSelection() = delete;

    // The match loadout: the equipped weapon of each slot in slot order, then the knife.
    static std::vector<WeaponId> GetEquippedWeapons() { return {WeaponId::SCRifle, WeaponId::Knife}; }
};

}  // namespace torvex
