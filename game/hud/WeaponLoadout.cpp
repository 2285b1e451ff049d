/*
 * Loads a loadout's weapons and price from its asset, turning weapon names into ids in file order.
 */
#include "game/hud/WeaponLoadout.h"

#include "engine/core/AssetReader.h"
#include "game/character/pawn/PawnShooting.h"

namespace torvex {

void WeaponLoadout::ApplyTo(PawnShooting& shooting) const { shooting.InitWeapons(_weapons); }

void WeaponLoadout::Read(engine::AssetReader& reader) {
    std::vector<std::string> names;
    reader.Field("weapons", names);
    // Reading again replaces the earlier set instead of adding to it.
    _weapons.clear();
    for (const std::string& weapon : names) {
        const auto id = WeaponIdFromName(weapon);
        // The dereference below relies on Fail not returning.
        if (!id) reader.Fail("weapons", "names no weapon: \"" + weapon + "\"");
        _weapons.push_back(*id);
    }
    reader.Field("price", _price);
    if (_price < 0) reader.Fail("price", "must be 0 or more");
}

}  // namespace torvex
