#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class PawnShooting;

// A named set of weapons, one file per loadout under assets/Classes/:
//   { "weapons": ["CQ16", "Pistol", "Knife"], "price": 0 }
// The loadout's name is the file's. A weapon name that names no weapon, or a negative price, is an error
// naming the file.
class WeaponLoadout final : public engine::Asset {
public:
    static constexpr std::string_view kFolder = "Classes";

    const std::vector<WeaponId>& Weapons() const { return _weapons; }
    int Price() const { return _price; }
    const std::string& Name() const { return name(); }

    // Arms the shooting component with this set; no flow of the match calls it.
    void ApplyTo(PawnShooting& shooting) const;

    void Read(engine::AssetReader& reader) override;

private:
    std::vector<WeaponId> _weapons;
    int _price = 0;
};

}  // namespace torvex
