#pragma once
#include "game/character/weapons/IHitscan.h"

namespace torvex {

// The ray caster of one weapon owner. A player's rays hit the map ("Default") and other players' pawns
// ("Enemies"); a bot's hit the map and the local player's pawn ("LocalPlayer").
class Hitscan final : public IHitscan {
public:
    explicit Hitscan(bool botWeapon);

    const int Mask;

    bool Cast(const engine::Ray& ray, int range, engine::RaycastHit& hit) const override;
    bool Scan(const engine::Ray& ray, int range, engine::RaycastHit& hit) const override;
    using IHitscan::Scan;
};

}  // namespace torvex
