/*
 * Runs one coroutine that alternates between a spawn phase and a death phase for as long as the
 * match lasts. Cycle waits for the match, runs Spawning once, then polls for the death of the pawn
 * and runs Dying and Spawning again. Update only watches for the end of the match, and OnDisable
 * hides both views. mEquipPending links the phases: it marks a life that was requested but has not
 * received its purchases.
 */
#include "game/match/Respawning.h"

#include "engine/net/Network.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/foundation/TouchInput.h"
#include "game/hud/DeathView.h"
#include "game/hud/EnemyIndicatorsManager.h"
#include "game/hud/SpawnView.h"
#include "game/match/GameManager.h"
#include "game/match/TeamSpawning.h"

namespace torvex {

using engine::Wait;
using engine::net::Network;

bool Respawning::CanSpawn() {
    return GameManager::State() != GameManager::GameState::WaitingForPlayers &&
           PawnInfo::GetLocalPlayerTeam() != Team::Unassigned;
}

void Respawning::Start() { StartRoutine(Cycle()); }

void Respawning::Update() {
    if (GameManager::State() != GameManager::GameState::Finished) return;
    // The routines stop before the component is disabled, so no half-finished phase can still
    // spawn a pawn or reopen a view after the match.
    StopAllRoutines();
    SetEnabled(false);
}

void Respawning::OnDisable() {
    if (DeathView* view = _deathView.get()) view->Hide();
    if (SpawnView* view = _spawnView.get()) {
        view->Hide();   // hidden before the spawn request, it pays the coming life back itself
        // Requested, but the match ended before the pawn came alive: that life never gets its purchases.
        if (mEquipPending) view->RefundComingLife();
    }
    // Cleared so that a second disable cannot refund the same life again.
    mEquipPending = false;
}

engine::Routine Respawning::Cycle() {
    co_await Wait::Until([] { return GameManager::State() == GameManager::GameState::Running; });
    while (!CanSpawn()) co_await Wait::Seconds(kSpawnPollInterval);
    co_await StartRoutine(Spawning());
    // The first spawn is done, so from here a pawn that is not alive means a death. The check runs
    // every 0.5 s, and nothing is started while the client is disconnected.
    while (true) {
        TeamSpawning* teams = TeamSpawning::Instance();
        const bool connected = Network::offlineMode() || Network::isConnected();
        if (teams && !teams->IsLocalPlayerAlive() && connected) {
            co_await StartRoutine(Dying());
            co_await StartRoutine(Spawning());
        }
        co_await Wait::Seconds(kAlivePollInterval);
    }
}

engine::Routine Respawning::Spawning() {
    TouchInput::Hide();
    if (SpawnView* view = _spawnView.get()) view->Show();
    // The handle is resolved anew on each check because the view may vanish during the wait;
    // without a view the spawn goes ahead at once.
    co_await Wait::Until([this] {
        const SpawnView* view = _spawnView.get();
        return !view || view->RespawnRequested();
    });
    if (SpawnView* view = _spawnView.get()) view->Hide();
    // Set before the request so that a disable during the wait for the pawn still finds the life
    // unequipped.
    mEquipPending = true;
    if (TeamSpawning* teams = TeamSpawning::Instance()) teams->Spawn();
    co_await Wait::Until([] {
        const TeamSpawning* teams = TeamSpawning::Instance();
        return teams && teams->IsLocalPlayerAlive();
    });
    Equip();
    TouchInput::Show();
}

Respawning::LifeEquipment Respawning::FromSpawnView(const SpawnView* view) {
    LifeEquipment equipment;
    if (!view) return equipment;
    equipment.kevlar = view->KevlarBought();
    equipment.grenades = view->GrenadesBought();
    equipment.speed = view->SpeedBought();
    equipment.radar = view->RadarBought();
    equipment.weapons = view->BoughtWeapons();
    return equipment;
}

void Respawning::Equip() {
    Equip(FromSpawnView(_spawnView.get()));
    mEquipPending = false;
}

void Respawning::Equip(const LifeEquipment& equipment) {
    const TeamSpawning* teams = TeamSpawning::Instance();
    engine::GameObject* body = teams ? teams->LocalPawn() : nullptr;
    // Without a pawn nothing is handed out, and mEquipped keeps the values of the life before.
    if (!body) return;
    // Armour and grenades only when bought: a new pawn starts without either.
    if (equipment.kevlar)
        if (PawnHealth* health = body->GetComponent<PawnHealth>()) health->EnableShield();
    PawnShooting* shooting = body->GetComponent<PawnShooting>();
    if (shooting && equipment.grenades) shooting->SetHasGrenades(true);
    mEquipped = equipment;
    // A life always has at least the knife.
    if (mEquipped.weapons.empty()) mEquipped.weapons.push_back(WeaponId::Knife);
    if (shooting) shooting->InitWeapons(mEquipped.weapons);
    // The radar is set for every life, so a life without it switches it off.
    if (auto* radar = engine::Object::FindObjectOfType<EnemyIndicatorsManager>()) radar->AlwaysEnabled = equipment.radar;
    if (PawnMovement* movement = body->GetComponent<PawnMovement>()) movement->SetTurboSpeed(equipment.speed);
}

engine::Routine Respawning::Dying() {
    TouchInput::Hide();
    if (DeathView* view = _deathView.get()) {
        const auto killer = Network::FindPlayer(PawnHealth::LastKillerOfLocalPlayer());
        view->UpdateState(killer ? killer->nickname : "");
        view->Show();
    }
    // The view stays up for 5 s in all: 4 s until the dead pawn is removed, then 1 s more.
    co_await Wait::Seconds(kDeathViewSeconds);
    if (TeamSpawning* teams = TeamSpawning::Instance()) teams->DestroyLocalPlayer();
    co_await Wait::Seconds(kAfterRemovalSeconds);
    if (DeathView* view = _deathView.get()) view->Hide();
    TouchInput::Show();
}

}  // namespace torvex
