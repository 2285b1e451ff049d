/*
 * Passes each notification to the wired scene objects and event assets, and the spawn, kill and
 * death ones also to the static GameEvents. Every wired reference is tested before use, so a scene
 * may leave some unset. The list of pawns kept here is what a local spawn walks to refresh the
 * team colours.
 */
#include "game/character/pawn/PawnEvents.h"

#include <algorithm>

#include "game/character/pawn/BloodSquirts.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/GameEvents.h"
#include "game/hud/EnemyHitDispatcher.h"
#include "game/hud/ReloadingUI.h"

namespace torvex {

void PawnEvents::NotifyPawnHitByLocal(engine::Transform& pawn, const engine::Vector3& hitPoint,
                                      const engine::Vector3& hitNormal) {
    if (_enemyHitDispatcher) _enemyHitDispatcher->OnPawnHitByLocal(&pawn);
    if (_blood) _blood->SquirtBlood(hitPoint, hitNormal);
}

void PawnEvents::NotifyLocalPlayerKilledBy(short attackerId) {
    if (_reloadingUI) _reloadingUI->OnLocalPlayerDied();
    if (_onDeath) _onDeath->Raise(static_cast<std::int32_t>(attackerId));
    GameEvents::NotifyLocalPlayerKilledBy(attackerId);
}

void PawnEvents::NotifyLocalPlayerSpawned(engine::GameObject& body) {
    // Colours are refreshed first, so listeners to the spawn run after each listed pawn has been
    // updated.
    for (PawnInfo* pawn : Pawns()) pawn->ChangeTeamColor();
    LocalPlayerSpawned->Raise(body);
    GameEvents::NotifyLocalPlayerSpawned();
}

void PawnEvents::NotifyLocalPlayerDidKill(int killedPlayerID) {
    if (_onFrag) _onFrag->Raise(killedPlayerID);
    GameEvents::NotifyLocalPlayerDidKill();
}

void PawnEvents::NotifyAnyPlayerKilled(const engine::net::Player* killee, const engine::net::Player* killer) {
    GameEvents::NotifyAnyPlayerKilled(killee, killer);
}

void PawnEvents::NotifyKillAssist(bool /*critical: not passed on*/) {
    if (_onFragAssist) _onFragAssist->Raise();
}

void PawnEvents::NotifyHeadshot() {
    if (_onHeadShot) _onHeadShot->Raise();
}

// Adds an entry without looking for an earlier one, so each call needs one matching
// NotifyPlayerDestroyed, which removes a single entry.
void PawnEvents::NotifyPlayerSpawned(PawnInfo& pawn) { mPawns.emplace_back(&pawn); }

void PawnEvents::NotifyPlayerDestroyed(PawnInfo& pawn) {
    auto it = std::find_if(mPawns.begin(), mPawns.end(), [&](const auto& h) { return h.Is(&pawn); });
    if (it != mPawns.end()) mPawns.erase(it);
}

// Builds a fresh vector, so the list may change while a caller loops over the result. Handles
// whose pawn is gone are skipped but stay in mPawns.
std::vector<PawnInfo*> PawnEvents::Pawns() const {
    std::vector<PawnInfo*> out;
    for (const auto& h : mPawns)
        if (h) out.push_back(h.get());
    return out;
}

}  // namespace torvex
