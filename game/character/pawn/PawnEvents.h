#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventOf.h"

namespace torvex {

class BloodSquirts;
class EnemyHitDispatcher;
class PawnInfo;
class ReloadingUI;

// The match's hub of pawn notifications: pawn components tell it that the local player was hit, died,
// spawned, killed or assisted, and it passes each on to the scene objects and event assets wired to it
// and to the game-wide GameEvents. One per match, on the pawns' parent object or above it.
class PawnEvents final : public engine::Behaviour {
public:
    engine::Handle<EnemyHitDispatcher> _enemyHitDispatcher;
    engine::Handle<ReloadingUI> _reloadingUI;
    engine::Handle<BloodSquirts> _blood;
    engine::AssetRef<GameEventInt> _onDeath;
    engine::AssetRef<GameEventInt> _onFrag;
    engine::AssetRef<GameEvent> _onFragAssist;
    engine::AssetRef<GameEvent> _onHeadShot;

    // The local pawn's body, when the local player starts a life.
    static inline engine::PerClient<engine::Event<engine::GameObject&>> LocalPlayerSpawned;

    void NotifyPawnHitByLocal(engine::Transform& pawn, const engine::Vector3& hitPoint, const engine::Vector3& hitNormal);
    void NotifyLocalPlayerKilledBy(short attackerId);
    void NotifyLocalPlayerSpawned(engine::GameObject& body);
    void NotifyLocalPlayerDidKill(int killedPlayerID);
    // Either may be null offline.
    void NotifyAnyPlayerKilled(const engine::net::Player* killee, const engine::net::Player* killer);
    void NotifyKillAssist(bool critical);
    void NotifyHeadshot();
    void NotifyPlayerSpawned(PawnInfo& pawn);
    void NotifyPlayerDestroyed(PawnInfo& pawn);

    // The attached pawns that are not bots, in attach order.
    std::vector<PawnInfo*> Pawns() const;

private:
    std::vector<engine::Handle<PawnInfo>> mPawns;
};

}  // namespace torvex
