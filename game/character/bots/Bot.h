#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/IWeaponFX.h"
#include "game/character/weapons/IWeaponSync.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class HitscanWeapon;
class PawnHealth;
class PawnMovement;
class PawnShooting;
class WeaponFactory;

// An offline training opponent on a pawn body of its own (no network object, team Beta, its only enemy
// the local player). Every frame, before every other component, it aims its upper body, turns towards
// the player and fires once the player has been in sight for its reaction time; every few seconds its
// AI routine picks a movement goal on the navigation mesh. Its weapon is its own, fired through this
// component's effects, which send nothing over the network.
class Bot final : public PawnComponent, public IAiming, public IWeaponSync, public IWeaponFX {
public:
    enum class GameDifficulty : std::int32_t { Easy = 0, Normal = 1, Hard = 2 };

    // The difficulty of the coming or running training match; read by the bots and the money awards.
    static inline engine::PerClient<GameDifficulty> Difficulty{GameDifficulty::Easy};
    // Bots that exist, a dead one counting until it is destroyed.
    static inline engine::PerClient<int> Count{0};

    // The body turns this far (degrees of yaw) off the exact direction of the player; the aim undoes it.
    static constexpr float CorrectionAngle = -4.f;
    static constexpr float kTurnSpeed = 120.f;                 // degrees per second
    static constexpr float kNearPlayerDistance = 15.f;         // a goal this close counts as heading for the player
    static constexpr int kMaxFollowers = 3;
    static constexpr float kFollowAfterUnseen = 3.f;           // seconds out of sight before following
    static constexpr float kWanderAfterShot = 2.f;             // seconds since the last shot before wandering
    static constexpr float kDestroyDelay = 3.f;                // from death to the object's end
    static constexpr float kEyeHeight = 1.6f;
    static constexpr float kMinSightAhead = 0.95f;             // metres ahead of the bot's facing plane
    static constexpr float kFarDistance = 10.f;                // beyond it the aim rises by kFarAimLift
    static constexpr float kFarAimLift = 0.5f;
    static constexpr float kPitchLimit = 60.f;
    static constexpr float kRandomGoalRadius = 30.f;
    static constexpr float kFollowRadius = 5.f;
    static constexpr int kCoverTries = 5;
    static constexpr float kCoverFacing = -0.5f;               // edge normal against the way to the player
    static constexpr float kAimHeight = 1.f;
    static constexpr float kAimForward = 0.4f;

    Bot();
    ~Bot() override;

    // The reaction time in seconds; std::out_of_range for a value outside the three difficulties.
    static float ReactionTime(GameDifficulty difficulty);
    // The weapon a bot of this difficulty carries when `drawn` is drawn from all definitions.
    static WeaponId BotWeapon(WeaponId drawn, GameDifficulty difficulty);
    // Bots whose goal lies near the local player, counted anew in every frame's per-frame steps.
    static int BotsWithDestinationNearPlayerCount() { return *s_BotsWithDestinationNearPlayerCount; }

    bool HasLineOfSightTo(const engine::Transform& target) const;
    void TakeCover();
    void FollowPlayer();
    void GoToRandomPosition();
    // Only while the agent stands on the navigation mesh.
    static void SafeSetDestination(engine::NavMeshAgent& agent, const engine::Vector3& destination);

    // Delayed calls, by the names "FinishReload" and "Destroy".
    void FinishReload();
    void Destroy();

    WeaponId CurrentWeaponId() const { return m_WeaponId; }
    float AimAngle() const { return m_AimAngle; }
    bool SkipsNextDecision() const { return m_SkipNextAIUpdate; }
    // Engine time of the AI routine's latest choice of a goal.
    float LastDecisionTime() const { return mLastDecisionTime; }
    bool IsReloading() const { return m_Reloading; }
    engine::NavMeshAgent* Agent() const { return m_NavMeshAgent.get(); }
    HitscanWeapon* Weapon() const { return m_Weapon.get(); }

    void OnBeforeFirstUpdate() override;

    // IAiming
    engine::Ray GetAim() override;
    // IWeaponSync: a bot sends nothing.
    void SendShotMessage() override {}
    void SendReloadMessage() override {}
    void SendShotWithWallHitMessage(const engine::Vector3&, const engine::Vector3&) override {}
    // IWeaponFX
    float GetShotDuration() override { return m_ShotDuration; }
    bool TryPlayReloadAnim(int playCount) override;
    bool TryPlayShotFX(bool isLastShot) override;
    void DrawBulletHoleDecal(const engine::Vector3& point, const engine::Vector3& normal) override;
    void FinishReloading() override {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine AIRoutine();
    static float RandomWait();
    void OnLocalPlayerSpawned(engine::GameObject& body);
    void SetAgentTurning(bool on);
    void HandleDeath();
    int CurrentHealth() const;
    // The body turns towards the player by at most kTurnSpeed a second.
    void TurnTowards(const engine::Vector3& horizontalToPlayer);

    float m_MinLineOfSightDuration = 0.f;
    float m_LineOfSightDuration = 0.f;
    bool m_SkipNextAIUpdate = false;
    float m_LastSeeTime = 0.f;
    int m_LastHealth = 0;
    float m_AimAngle = 0.f;
    bool m_Reloading = false;
    float m_LastShotTime = 0.f;
    float m_ShotDuration = 0.f;
    float m_ReloadDuration = 0.f;
    std::unique_ptr<WeaponFactory> m_WeaponFactory;
    std::unique_ptr<HitscanWeapon> m_Weapon;
    engine::Handle<PawnShooting> m_Shooting;
    engine::Handle<PawnHealth> m_Health;
    engine::Handle<PawnMovement> m_Movement;
    engine::Handle<engine::NavMeshAgent> m_NavMeshAgent;
    bool m_WasKilled = false;
    WeaponId m_WeaponId = WeaponId::CQ16;
    // Count was raised by this bot's set-up: only then does its end lower it.
    bool mCounted = false;
    float mLastDecisionTime = 0.f;
    int mSightMask = 0;   // the default layer, looked up by name once

    static inline engine::PerClient<int> s_BotsWithDestinationNearPlayerCount{0};
};

}  // namespace torvex
