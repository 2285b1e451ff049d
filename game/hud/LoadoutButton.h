#pragma once
#include "engine/core/Asset.h"
#include "game/foundation/BaseToggle.h"
#include "game/hud/WeaponLoadout.h"

namespace torvex {

// A toggle that stands for one loadout; choosing it changes nothing by itself.
class LoadoutButton final : public BaseToggle {
public:
    engine::AssetRef<WeaponLoadout> Loadout;

    void OnValueChanged(bool /*selected*/) override {}
};

}  // namespace torvex
