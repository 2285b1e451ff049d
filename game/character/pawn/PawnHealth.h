#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/PropertyValue.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/net/RaiseEventOptions.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameObjectRuntimeSet.h"
#include "game/foundation/GameObjectVariable.h"
#include "game/foundation/Team.h"
#include "game/match/NetEvent.h"

namespace torvex {

class PawnHitIndicator;
class PawnInfo;
class InvincibilityParticles;

// A pawn's life, decided by its owner. Every client keeps the running total of the damage its local
// player dealt to each other pawn (0 to 150) and sends that total, not single hits, to the pawn's owner
// (TakeDamage). The owner keeps the highest total from each attacker and subtracts their sum from the
// pawn's maximum health (100, 150 with armour); at 0 it decides the death and announces it to every
// client (Killed, kept in the room's cache while the pawn exists). Offline, bots lose health directly
// and the local pawn's death is handled on the spot.
//
// TakeDamage payload: [victim view id (int32), total (uint8, 0-150), DamageType (uint8)] plus, for a
// grenade, the explosion's position (Vector3). Killed payload: [victim view id (int32), killer id (int16)].
class PawnHealth final : public PawnComponent {
public:
    static constexpr double kSpawnProtectionSeconds = 5.0;
    static constexpr int kMaxDamageTotal = 150;
    static constexpr int kMaxHealth = 100;
    static constexpr int kMaxHealthWithShield = 150;
    // A total that stays unconfirmed this long (local game time) goes again, reliably.
    static constexpr float DelayBeforeSendingReliably = 0.6f;
    // All bots together are one attacker on the local pawn.
    static constexpr int kBotsAttackerId = 9999;
    static constexpr int kBotFullHealth = 100;
    static constexpr int kAssistDamage = 20;
    static constexpr int kCriticalAssistDamage = 50;
    // The death grunt is heard within this distance of the main camera.
    static constexpr float kDeathGruntDistance = 3.f;

    enum class DamageType : std::uint8_t { Bullet = 0, GrenadeExplosion = 1, Rocket = 2, Melee = 3 };

    // Editor values.
    bool _invincible = false;                                   // this pawn never takes damage
    engine::AssetRef<GameObjectVariable> _localPawn;            // receives the local player's body
    engine::AssetRef<BoolVariable> _isLocalPawnAlive;           // true while the local player's pawn lives
    engine::AssetRef<GameObjectRuntimeSet> _pawnSet;            // every attached body

    // A bot's health as its killer sees it (offline), read by the bot's AI.
    int BotHealth = kBotFullHealth;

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
    void MarkHeadshot() {
        if (!mInvincible) mHeadshot = true;
    }
    void ClearHeadshot() { mHeadshot = false; }
    bool IsHeadshot() const { return mHeadshot; }
    // Armour for this life: 150 instead of 100.
    void EnableShield() { mHasShield = true; }
    // Tutorial and test pawns.
    void TestForceAlive() { mIsAlive = true; }

    // The local player's running total of damage dealt to this pawn in its life, 0 to 150.
    int TotalDamageByMe() const { return mTotalDamageByMe; }
    float DamageFromBots() const { return m_DamageFromBots; }
    // The health the owner's client computes from the totals it received; full on other clients.
    int Health() const;

    // The health registered last for that owner id (all bots carry 1), or nullptr.
    static PawnHealth* Find(int ownerId);
    // The local player's last damage type against the pawn of that owner; Bullet when none.
    static DamageType GetLastDamageType(int victimId);
    // Who killed the local player last; kept until the next death.
    static int LastKillerOfLocalPlayer() { return *sLastKillerOfLocalPlayer; }
    // Events from other clients that were dropped: not of their payload's shape, or from a sender
    // that may not send them (damage for a pawn this client does not own, a death not from the owner).
    static int MalformedEvents() { return *sMalformedEvents; }
    static int ForeignEvents() { return *sForeignEvents; }

    void OnAttached() override;
    void OnBeforeFirstUpdate() override;
    void OnDetached() override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct TakeDamageMessage {
        std::uint8_t total = 0;
        DamageType type = DamageType::Bullet;
        std::optional<engine::Vector3> origin;
    };

    bool IsOwnPawn() const { return View && View->isMine; }
    bool IsHostileAttacker(int senderId) const;
    // Spawn protection or the editor's _invincible.
    bool IsProtected() const { return mInvincible || _invincible; }
    void OnNetEvent(int senderId, NetEvent evt, const engine::net::PropertyArray& data);
    static std::optional<TakeDamageMessage> ReadTakeDamage(const engine::net::PropertyArray& data);
    static std::optional<short> ReadKilled(const engine::net::PropertyArray& data);

    void SendTotal(DamageType type, std::optional<engine::Vector3> origin);
    void OnTotalDamageMessageReceived(std::uint8_t total, short attackerId, DamageType type,
                                      bool showIndicatorFromAttackerPosition, std::optional<engine::Vector3> origin);
    void DecideDeath(short attackerId, DamageType type);
    void OnKilledEventReceived(short killerId);
    void AnnounceKill(short killerId);
    void AnnounceOfflineKill(short killerId);

    engine::Handle<PawnHitIndicator> mHitIndicator;
    engine::Handle<InvincibilityParticles> mInvincibilityEffect;
    engine::Handle<PawnInfo> mInfo;

    bool mIsAlive = false;      // not alive until attached
    // Spawn protection. A body also waits in the pool protected: its PawnInfo attaches before its
    // health and dresses the new life by this flag, so it must not still read the last life's end.
    bool mInvincible = true;
    bool mHasShield = false;
    bool mHeadshot = false;

    // Attacker side: this client's local player against this pawn.
    int mTotalDamageByMe = 0;
    bool mDamageByMeWasMadeThisFrame = false;
    int mLastDamageSentReliably = std::numeric_limits<int>::lowest();
    float mLastMessageSentTime = std::numeric_limits<float>::lowest();
    engine::net::RaiseEventOptions mRaiseEventOptions;

    // Victim side, on the owner's client.
    std::map<int, int> mDamagesOnMeByOtherPlayers;   // attacker id -> highest total received
    bool mWasDead = false;
    std::optional<engine::net::PropertyArray> mKillEventData;

    // Offline bots.
    float m_DamageFromBots = 0.f;
    engine::Handle<engine::Transform> mKillerBot;

    static inline engine::PerClient<std::unordered_map<int, engine::Handle<PawnHealth>>> sPlayersById;
    static inline engine::PerClient<std::unordered_map<int, DamageType>> sLastDamageTypesByLocalPlayer;
    static inline engine::PerClient<int> sLastKillerOfLocalPlayer{0};
    static inline engine::PerClient<int> sMalformedEvents{0};
    static inline engine::PerClient<int> sForeignEvents{0};
    // Filled right before each send and shared by every pawn, so that sending allocates nothing.
    static inline engine::PerClient<engine::net::PropertyValue> sTakeDamagePayload;
    static inline engine::PerClient<engine::net::PropertyValue> sTakeDamagePayloadWithOrigin;
};

}  // namespace torvex
