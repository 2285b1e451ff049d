#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/Team.h"

namespace torvex {

// The pawn's life as far as the rest of the pawn needs it so far: alive from attach, spawn protection
// for 5 s of network time after the spawn time, the colliders' layer by owner, and the local pawn's
// spawn announcement, and the damage this client's weapons deal to it: whether it may be damaged, the
// local player's running total against it and the headshot mark. Sending the totals, health, death and
// their network events are still to come.
class PawnHealth final : public PawnComponent {
public:
    static constexpr double kSpawnProtectionSeconds = 5.0;
    static constexpr int kMaxDamageTotal = 150;

    enum class DamageType : std::uint8_t { Bullet = 0, GrenadeExplosion = 1, Rocket = 2, Melee = 3 };

    bool _invincible = false;

    // Receives true when the local player's pawn starts a life.
    engine::AssetRef<BoolVariable> _isLocalPawnAlive;

    bool IsAlive() const { return mIsAlive; }
    bool IsInvincible() const { return mInvincible; }

    // False under spawn protection, with _invincible or once killed; otherwise no friendly fire.
    bool CanTakeDamage(Team shooterTeam) const;
    // Damage dealt on this client by its local player; hitPoint and hitNormal serve the hit notification,
    // origin is an explosion's position.
    void TakeDamage(int damage, int attackerId, Team shooterTeam, const engine::Vector3& hitPoint,
                    const engine::Vector3& hitNormal, DamageType type, std::optional<engine::Vector3> origin);
    // A bot's bullet on the local pawn, offline.
    void TakeDamageFromBot(int damage, const engine::Vector3& origin, engine::Transform* bot);
    // The local player's last hit on this pawn was a headshot; never set under spawn protection.
    void MarkHeadshot() { mHeadshot = !mInvincible; }
    void ClearHeadshot() { mHeadshot = false; }
    bool IsHeadshot() const { return mHeadshot; }
    // The local player's running total of damage dealt to this pawn in its life, 0 to 150.
    int TotalDamageByMe() const { return mTotalDamageByMe; }
    float DamageFromBots() const { return m_DamageFromBots; }

    void OnAttached() override;
    void OnBeforeFirstUpdate() override;

protected:
    void Update() override;

private:
    bool mIsAlive = false;      // not alive until attached
    bool mInvincible = false;
    double mSpawnTime = 0.0;
    bool mHeadshot = false;
    int mTotalDamageByMe = 0;
    float m_DamageFromBots = 0.f;
    engine::Handle<engine::Transform> mKillerBot;
};

}  // namespace torvex
