#pragma once
#include "game/character/weapons/WeaponId.h"
#include "game/foundation/BaseToggle.h"

namespace torvex {

// A toggle that stands for one weapon; choosing it changes nothing by itself.
class WeaponToggle final : public BaseToggle {
public:
    WeaponId Weapon = WeaponId::Knife;

    void OnValueChanged(bool /*value*/) override {}
};

}  // namespace torvex
