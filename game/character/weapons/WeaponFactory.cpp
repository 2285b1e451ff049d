/*
 * Builds hitscan weapons for one owner from the loaded definitions, handing the same collaborators
 * to each.
 */
#include "game/character/weapons/WeaponFactory.h"

#include <stdexcept>
#include <string>

#include "game/character/weapons/Hitscan.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/character/weapons/WeaponParams.h"

namespace torvex {

WeaponFactory::WeaponFactory(IWeaponSync& sync, IWeaponFX& fx, int ownerId, bool isBotWeapon)
    : mIsBot(isBotWeapon),
      AllHitscanWeapons(WeaponParams::GetAll()),
      Sync(&sync),
      mHitscan(std::make_shared<const Hitscan>(isBotWeapon)),
      FX(&fx),
      OwnerId(ownerId) {}

std::unique_ptr<HitscanWeapon> WeaponFactory::CreateWeapon(WeaponId id) const {
    // Null entries are skipped, and the first match wins. An identifier with no definition ends in
    // the exception, so the caller never receives a null weapon.
    for (const auto& params : AllHitscanWeapons)
        if (params && params->weaponId == id)
            return std::make_unique<HitscanWeapon>(*params, *FX, mHitscan, *Sync, OwnerId, mIsBot);
    throw std::out_of_range("no weapon definition for " + std::string(WeaponIdName(id)));
}

}  // namespace torvex
