#pragma once
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class Hitscan;
class HitscanWeapon;
class IWeaponFX;
class IWeaponSync;
class WeaponParams;

// Makes the weapons of one owner for one life; they all share its effects, messages, ray caster,
// owner id and bot flag.
class WeaponFactory {
public:
    WeaponFactory(IWeaponSync& sync, IWeaponFX& fx, int ownerId, bool isBotWeapon);

    // For the first definition with this identifier; throws std::out_of_range when there is none.
    std::unique_ptr<HitscanWeapon> CreateWeapon(WeaponId id) const;

private:
    bool mIsBot;
    std::vector<engine::AssetRef<WeaponParams>> AllHitscanWeapons;
    IWeaponSync* Sync;
    std::shared_ptr<const Hitscan> mHitscan;
    IWeaponFX* FX;
    int OwnerId;
};

}  // namespace torvex
