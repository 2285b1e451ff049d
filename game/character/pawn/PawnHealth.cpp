#include "game/character/pawn/PawnHealth.h"

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/GameLayers.h"

namespace torvex {

void PawnHealth::OnAttached() {
    const int layer = View && View->isMine ? GameLayers::LocalPlayer : GameLayers::Enemies;
    for (auto* collider : GetComponentsInChildren<engine::Collider>(true))
        if (collider->gameObject().layer() != GameLayers::ExplosionHitReceivers) collider->gameObject().SetLayer(layer);
    mSpawnTime = 0.0;
    mIsAlive = true;
    mInvincible = true;
}

void PawnHealth::OnBeforeFirstUpdate() {
    if (!View || !View->isMine || View->isBot) return;
    if (PawnEvents* events = Events()) events->NotifyLocalPlayerSpawned(gameObject());
    if (_isLocalPawnAlive) _isLocalPawnAlive->SetValue(true);
}

void PawnHealth::Update() {
    if (mSpawnTime == 0.0)
        if (auto* info = GetComponent<PawnInfo>()) mSpawnTime = info->InstantiationTime;
    // Every client ends the protection at the same moment of the shared clock.
    if (mInvincible && engine::net::Network::time() > mSpawnTime + kSpawnProtectionSeconds) mInvincible = false;
}

}  // namespace torvex
