/*
 * Fills a shop card's fields from its asset reader and rejects a price below zero; zero itself
 * passes.
 */
#include "game/frontend/WeaponShopItem.h"

#include "engine/core/AssetReader.h"

namespace torvex {

void WeaponShopItem::Read(engine::AssetReader& r) {
    weaponId = ReadWeaponId(r);
    r.Field("sprite", sprite);
    r.Field("price", price);
    r.Field("isSecondaryWeapon", isSecondaryWeapon);
    if (price < 0) r.Fail("price", "must be 0 or more");
}

}  // namespace torvex
