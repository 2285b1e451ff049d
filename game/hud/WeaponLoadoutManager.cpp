#include "game/hud/WeaponLoadoutManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace torvex {

void WeaponLoadoutManager::Awake() {
    // Loadouts are only shown, so a bad file costs the panel its names, never the match.
    try {
        mLoadouts = engine::Resources::LoadAll<WeaponLoadout>(WeaponLoadout::kFolder);
    } catch (const engine::AssetError& error) {
        engine::Log::Error(error.what());
        mLoadouts.clear();
        return;
    }
    if (mLoadouts.empty()) {
        engine::Log::Error("assets/" + std::string(WeaponLoadout::kFolder) + ": no weapon loadout; the spawn view shows none");
        return;
    }
    mCurrentLoadout = mLoadouts.front();
}

}  // namespace torvex
