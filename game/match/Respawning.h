#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace torvex {

class DeathView;
class SpawnView;

// The local player's life cycle in a match: wait until spawning is allowed, open the spawn view, spawn
// on its request, and after each death show the death view, remove the dead pawn and start over. It
// stops for good when the match is finished. Offline play always counts as connected.
//
// So far a life gets only its weapons (the knife while the spawn view sells nothing); armour, grenades,
// radar and speed are not applied yet.
class Respawning final : public engine::Behaviour {
public:
    static constexpr float kSpawnPollInterval = 0.5f;   // seconds of game time
    static constexpr float kAlivePollInterval = 0.5f;
    static constexpr float kDeathViewSeconds = 4.f;
    static constexpr float kAfterRemovalSeconds = 1.f;

    engine::Handle<DeathView> _deathView;
    engine::Handle<SpawnView> _spawnView;

    // Not while the driver waits for players, and only once the local player has a team.
    static bool CanSpawn();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

public:
    // Hands the local pawn what was bought for its life (the knife when nothing else). The match
    // driver arms its warm-up pawn through this too, so that both take one source.
    void Equip();

private:
    engine::Routine Cycle();
    engine::Routine Spawning();
    engine::Routine Dying();
};

}  // namespace torvex
