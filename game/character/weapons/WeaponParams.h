#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "game/character/weapons/WeaponId.h"
#include "game/character/weapons/WeaponSlot.h"

namespace torvex {

// The definition of one weapon, one file per weapon under assets/WeaponParams/:
//   { "weaponId": "Shotgun", "Slot": "Primary", "Price": 900, "Name": "Shotgun", "icon": "icon_shotgun",
//     "bullets": 48, "bulletsPerShot": 8, "damagePerSingleBullet": 9, "range": 25, "spread": 0.08,
//     "sniperScopeFov": 0, "isKnife": false, "PreviewRotation": [0, 90, 0] }
// "weaponId" is required; absent fields keep the defaults below. Numbers that would break the weapon
// logic or the wallet (no pellets; a negative price, clip, damage, range or spread; a scope's field of
// view of 180 degrees or more) are errors naming the file.
class WeaponParams final : public engine::Asset {
public:
    static constexpr int MaxRange = 100;
    static constexpr float MaxSpread = 0.1f;

    int Price = 100;               // coins in the armoury and the shop screen
    std::string Name;              // display name
    std::string icon;              // sprite name; empty: none
    bool isKnife = false;          // no ammunition, no head bonus, melee damage
    int bullets = 0;               // clip size in bullets; -1: damage per shot counts as unlimited
    int bulletsPerShot = 1;        // pellets per shot, one ray each
    int damagePerSingleBullet = 10;
    engine::Vector3 PreviewRotation;   // Euler angles of the armoury's preview
    WeaponSlot Slot = WeaponSlot::Primary;
    int range = 0;                 // longest ray, in scene units
    float sniperScopeFov = 0.f;    // field of view while scoped; above 0: the weapon has a scope
    float spread = 0.f;            // pellet scatter factor
    WeaponId weaponId = WeaponId::CQ16;

    int DamagePerBullet() const { return damagePerSingleBullet; }
    // Damage of one shot: every pellet's, or the largest finite float for an unlimited definition.
    // Worked out in 64 bits so that no pair of valid numbers overflows.
    float Damage() const;

    // Every definition of assets/WeaponParams/, loaded on first use and kept for the client's life:
    // knife definitions first, then by Price, then by Name, file order among equals.
    static const std::vector<engine::AssetRef<WeaponParams>>& GetAll();
    // The first definition in that order with this identifier, or null.
    static engine::AssetRef<WeaponParams> Find(WeaponId id);
    // A uniformly drawn definition (the knife included), null when there are none.
    static engine::AssetRef<WeaponParams> Random();

    void Read(engine::AssetReader& reader) override;

private:
    static inline engine::PerClient<std::optional<std::vector<engine::AssetRef<WeaponParams>>>> sAll;
};

}  // namespace torvex
