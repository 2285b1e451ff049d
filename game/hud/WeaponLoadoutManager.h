#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "game/hud/WeaponLoadout.h"

namespace torvex {

class PawnShooting;

// Holds every loadout of assets/Classes/ (in file-name order) and the one the spawn view shows. A folder
// without a loadout, or with a file that does not read, is logged as an error naming the folder or file;
// the manager then holds none and no current one.
class WeaponLoadoutManager final : public engine::Behaviour {
public:
    const std::vector<engine::AssetRef<WeaponLoadout>>& Loadouts() const { return mLoadouts; }
    const engine::AssetRef<WeaponLoadout>& CurrentLoadout() const { return mCurrentLoadout; }
    void SetCurrentLoadout(engine::AssetRef<WeaponLoadout> loadout) { mCurrentLoadout = std::move(loadout); }

    // Loadouts are shown, never handed to the pawn.
    void AssignLoadout(PawnShooting& /*shooting*/) {}

protected:
    void Awake() override;

private:
    std::vector<engine::AssetRef<WeaponLoadout>> mLoadouts;
    engine::AssetRef<WeaponLoadout> mCurrentLoadout;
};

}  // namespace torvex
