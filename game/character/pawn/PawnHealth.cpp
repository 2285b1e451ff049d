#include "game/character/pawn/PawnHealth.h"

#include <algorithm>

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
    mHeadshot = false;
    mTotalDamageByMe = 0;
    m_DamageFromBots = 0.f;
    mKillerBot.Reset();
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

bool PawnHealth::CanTakeDamage(Team shooterTeam) const {
    if (mInvincible || _invincible || !mIsAlive) return false;
    const auto* info = GetComponent<PawnInfo>();
    return shooterTeam == Team::Unassigned || !info || shooterTeam != info->Team;
}

void PawnHealth::TakeDamage(int damage, int /*attackerId*/, Team shooterTeam, const engine::Vector3& hitPoint,
                            const engine::Vector3& hitNormal, DamageType type,
                            std::optional<engine::Vector3> /*origin*/) {
    if (mInvincible || _invincible) return;
    const bool isMine = View && View->isMine;
    const bool ownGrenade = type == DamageType::GrenadeExplosion && isMine;
    // The local player's own grenade is the one damage that ignores the team rule.
    if (!ownGrenade && !CanTakeDamage(shooterTeam)) return;
    damage = std::clamp(damage, 0, kMaxDamageTotal);
    if (mIsAlive)
        if (PawnEvents* events = Events()) events->NotifyPawnHitByLocal(transform(), hitPoint, hitNormal);
    if (isMine) return;
    mTotalDamageByMe = std::min(kMaxDamageTotal, std::max(0, mTotalDamageByMe + damage));
}

void PawnHealth::TakeDamageFromBot(int damage, const engine::Vector3& /*origin*/, engine::Transform* bot) {
    if (mInvincible || _invincible) return;
    mKillerBot = bot;
    m_DamageFromBots += static_cast<float>(damage);
}

}  // namespace torvex
