#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class DeathView;
class SpawnView;

// The local player's life cycle in a match: wait until spawning is allowed, open the spawn view, spawn
// on its request, and after each death show the death view, remove the dead pawn and start over. It
// stops for good when the match is finished. Offline play always counts as connected.
//
// Each life is equipped from what the spawn view sold for it: armour and grenades when bought, the
// weapons (the knife when none), and the radar and the speed boost switched on or off.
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
    // What one life starts with.
    struct LifeEquipment {
        bool kevlar = false;
        bool grenades = false;
        bool speed = false;
        bool radar = false;              // enemies shown for the whole life
        std::vector<WeaponId> weapons;   // in hand first; empty gives the knife
    };
    // The spawn view's choices for the coming life; nothing without a view.
    static LifeEquipment FromSpawnView(const SpawnView* view);
    // What the local pawn's current life was given (the weapons as handed over, the knife added).
    const LifeEquipment& Equipped() const { return mEquipped; }

    // Hands the local pawn what was bought for its life. The match driver arms its warm-up pawn
    // through this too, so that both take one source.
    void Equip();
    void Equip(const LifeEquipment& equipment);

private:
    LifeEquipment mEquipped;
    bool mEquipPending = false;   // the spawn was requested and the life is not equipped yet

    engine::Routine Cycle();
    engine::Routine Spawning();
    engine::Routine Dying();
};

}  // namespace torvex
