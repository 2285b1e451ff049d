#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/Team.h"

namespace torvex {

class SpawnPoint;

// Picks a spawn point for a team and keeps the local player's two objects: the networked root and the
// pooled body attached to it. At most one root: spawning again first removes the previous one.
class Spawner final : public engine::Behaviour {
public:
    engine::AssetRef<BoolVariable> _isLocalPawnAlive;

    // Offline every point is a candidate; online the points of `team` (every point for Unassigned).
    // Without a candidate nothing spawns, an error is logged and the result is false.
    bool SpawnLocalPlayer(torvex::Team team);
    // Removes the root on every client (a networked destroy).
    void DestroyLocalPlayer();

    bool IsLocalPlayerSpawned() const { return static_cast<bool>(mLocalPlayerController); }
    bool IsLocalPlayerAlive() const { return IsLocalPlayerSpawned() && _isLocalPawnAlive && _isLocalPawnAlive->Value(); }
    engine::GameObject* LocalPawn() const { return mLocalPawn.get(); }
    engine::GameObject* LocalPlayer() const { return mLocalPlayerController.get(); }

    // Finds the scene's spawn points when none are cached or a cached one was destroyed; true when at
    // least one is known.
    bool EnsurePoints();
    bool IsReady() { return EnsurePoints(); }

private:
    std::vector<engine::Handle<SpawnPoint>> mSpawnPoints;
    engine::Handle<engine::GameObject> mLocalPawn;
    engine::Handle<engine::GameObject> mLocalPlayerController;
};

}  // namespace torvex
