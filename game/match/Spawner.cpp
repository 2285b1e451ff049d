/*
 * Chooses one spawn point at random among those open to the team and has it create the local
 * player. The point cache is refreshed first, then the candidates are filtered, and the old root
 * goes only once a replacement point is known. Handles to the new root and its pawn back the later
 * queries.
 */
#include "game/match/Spawner.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnController.h"
#include "game/match/SpawnPoint.h"

namespace torvex {

bool Spawner::EnsurePoints() {
    const bool stale = mSpawnPoints.empty() ||
                       std::any_of(mSpawnPoints.begin(), mSpawnPoints.end(), [](const auto& p) { return !p; });
    // One dead handle rebuilds the whole list, so points destroyed with their scene are replaced
    // at the next call.
    if (stale) {
        mSpawnPoints.clear();
        for (SpawnPoint* p : engine::Object::FindObjectsOfType<SpawnPoint>()) mSpawnPoints.emplace_back(p);
    }
    return !mSpawnPoints.empty();
}

bool Spawner::SpawnLocalPlayer(torvex::Team team) {
    EnsurePoints();
    std::vector<SpawnPoint*> candidates;
    const bool any = engine::net::Network::offlineMode() || team == torvex::Team::Unassigned;
    for (const auto& p : mSpawnPoints)
        if (p && (any || p->Team() == team)) candidates.push_back(p.get());
    if (candidates.empty()) {
        engine::Log::Error("Spawner: no spawn point for team " + std::to_string(static_cast<int>(team)) +
                           " in the loaded scenes; the local player is not spawned");
        return false;
    }
    // Never two local pawns: a root still standing (a dead pawn not yet removed) goes first.
    DestroyLocalPlayer();
    SpawnPoint* point = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    engine::GameObject* root = point->SpawnLocalPlayer(SpawnPoint::SpawnParams{SkinColor::Black});
    // A refused spawn gives null here, which leaves both handles empty and the result false.
    mLocalPlayerController = engine::Handle<engine::GameObject>(root);
    auto* controller = root ? root->GetComponent<PawnController>() : nullptr;
    mLocalPawn = engine::Handle<engine::GameObject>(controller ? controller->Pawn() : nullptr);
    return root != nullptr;
}

void Spawner::DestroyLocalPlayer() {
    // A second call does nothing, and the dereference below needs a live root.
    if (!IsLocalPlayerSpawned()) return;
    mLocalPawn.Reset();
    engine::net::Network::Destroy(*mLocalPlayerController);
    mLocalPlayerController.Reset();
}

}  // namespace torvex
