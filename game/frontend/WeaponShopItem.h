#pragma once
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// One card of the shop screen, one file per weapon under assets/Shop/:
//   { "weaponId": "Smg", "price": 900, "isSecondaryWeapon": false, "sprite": "card_Smg" }
// "weaponId" is required. A negative price is an error naming the file: it would pay the player for
// buying.
class WeaponShopItem final : public engine::Asset {
public:
    static constexpr std::string_view kResourceFolder = "Shop";

    std::string sprite;   // the card's picture, a sprite by name
    int price = 0;
    WeaponId weaponId = WeaponId::CQ16;
    bool isSecondaryWeapon = false;

    bool IsPrimaryWeapon() const { return !isSecondaryWeapon; }

    void Read(engine::AssetReader& reader) override;
};

}  // namespace torvex
