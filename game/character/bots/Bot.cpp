/*
 * Drives the bot at two rates that meet in a few shared fields. Update aims, turns and shoots each
 * frame, and records when the player was last seen and a shot last fired. AIRoutine wakes every
 * few seconds, weighs those times and any loss of health, and picks a goal for the navigation
 * agent. The weapon calls back into the bot for its aim ray and its shot and reload effects, so
 * GetAim depends on the angle Update stored. Awake must come first: it fills the handles, the
 * weapon and the durations that the rest reads.
 */
#include "game/character/bots/Bot.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/character/weapons/WeaponFactory.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/character/weapons/WeaponSpecs.h"
#include "game/foundation/Layers.h"

namespace torvex {
namespace {

using engine::Vector3;

Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0.f, v.z); }

// The body's turn away from the player, and the aim's turn back, made once.
const engine::Quaternion& BodyCorrection() {
    static const engine::Quaternion turn = engine::Quaternion::Euler(0.f, Bot::CorrectionAngle, 0.f);
    return turn;
}
const engine::Quaternion& AimCorrection() {
    static const engine::Quaternion turn = engine::Quaternion::Euler(0.f, -Bot::CorrectionAngle, 0.f);
    return turn;
}

}  // namespace

Bot::Bot() : PawnComponent(engine::ExecutionGroup::Early) {
    // These strings must match the ones HandleDeath and TryPlayReloadAnim pass to Invoke, which
    // names the method by string alone.
    RegisterInvokable("FinishReload", &Bot::FinishReload);
    RegisterInvokable("Destroy", &Bot::Destroy);
}

// Defaulted here because the header only declares WeaponFactory and HitscanWeapon, and the
// unique_ptr members need the complete types to delete them.
Bot::~Bot() = default;

float Bot::ReactionTime(GameDifficulty difficulty) {
    switch (difficulty) {
        case GameDifficulty::Easy: return 3.f;
        case GameDifficulty::Normal: return 1.f;
        case GameDifficulty::Hard: return 0.f;
    }
    // Reached only by a number cast to the enum. Awake calls this before it adds its listener or
    // raises Count, so a throw there leaves neither behind.
    throw std::out_of_range("bot difficulty " + std::to_string(static_cast<std::int32_t>(difficulty)) +
                            " is none of Easy, Normal and Hard");
}

// The knife is swapped before the difficulty's limits apply, so a Knife becomes CQ16 on Normal and
// Hard, but SCRifle on Easy, whose list lacks CQ16. A drawn Sniper becomes PDR on Normal, SCRifle
// on Easy, and stays on Hard.
WeaponId Bot::BotWeapon(WeaponId drawn, GameDifficulty difficulty) {
    // Nobody melees: a bot that draws the knife fights with the standard rifle.
    const WeaponId id = drawn == WeaponId::Knife ? WeaponId::CQ16 : drawn;
    switch (difficulty) {
        case GameDifficulty::Normal:
            return id == WeaponId::Sniper || id == WeaponId::AMRifle ? WeaponId::PDR : id;
        case GameDifficulty::Easy:
            switch (id) {
                case WeaponId::Pistol:
                case WeaponId::Pistol2:
                case WeaponId::TwoPistols:
                case WeaponId::Smg:
                case WeaponId::QK:
                case WeaponId::Slugger: return id;
                default: return WeaponId::SCRifle;
            }
        case GameDifficulty::Hard: return id;
    }
    // A value outside the three difficulties keeps the weapon, where ReactionTime throws.
    return id;
}

// ---- set-up and end ------------------------------------------------------------------------------------

void Bot::Awake() {
    m_MinLineOfSightDuration = ReactionTime(*Difficulty);
    mSightMask = Layers::DefaultMask();
    PawnEvents::LocalPlayerSpawned->Add<&Bot::OnLocalPlayerSpawned>(this);
    ++*Count;
    mCounted = true;
    m_Health = engine::Handle<PawnHealth>(GetComponent<PawnHealth>());
    m_Shooting = engine::Handle<PawnShooting>(GetComponent<PawnShooting>());
    m_Movement = engine::Handle<PawnMovement>(GetComponent<PawnMovement>());
    m_NavMeshAgent = engine::Handle<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());

    m_WeaponFactory = std::make_unique<WeaponFactory>(*this, *this, -1, true);
    const engine::AssetRef<WeaponParams> drawn = WeaponParams::Random();
    // If the draw is empty, CQ16 takes its place and still passes the difficulty's limits, so an
    // Easy bot then carries SCRifle.
    m_WeaponId = BotWeapon(drawn ? drawn->weaponId : WeaponId::CQ16, *Difficulty);
    const WeaponSpecs specs = WeaponSpecs::Get(m_WeaponId);
    m_ShotDuration = specs.FireDuration();
    m_ReloadDuration = specs.ReloadDuration();
    m_Weapon = m_WeaponFactory->CreateWeapon(m_WeaponId);
    m_Weapon->BotOwner = engine::Handle<engine::Transform>(&transform());
    m_Weapon->ForceInfiniteBulletsForReload();
    // While the agent's own turning is off, Update turns the body, so the bot can face the player
    // and walk another way.
    SetAgentTurning(false);
}

void Bot::OnBeforeFirstUpdate() {
    if (auto* models = GetComponent<PawnWeaponModels>()) models->BotChangeWeaponModel(m_WeaponId);
}

void Bot::Start() { StartRoutine(AIRoutine()); }

void Bot::OnDestroy() {
    PawnEvents::LocalPlayerSpawned->Remove<&Bot::OnLocalPlayerSpawned>(this);
    if (mCounted) --*Count;
    mCounted = false;
}

void Bot::OnLocalPlayerSpawned(engine::GameObject&) {
    // A fresh player is left alone for a while, and an old hit does not send the bot to cover.
    m_LastSeeTime = engine::Time::time();
    m_LastHealth = CurrentHealth();
}

void Bot::Destroy() { engine::Object::Destroy(&gameObject()); }

// A bot that never had a PawnHealth reads 0 each time, which equals the starting m_LastHealth, so
// AIRoutine does not take it for hit.
int Bot::CurrentHealth() const {
    const PawnHealth* health = m_Health.get();
    return health ? health->BotHealth : 0;
}

void Bot::SetAgentTurning(bool on) {
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) agent->SetUpdateRotation(on);
}

// ---- every frame ---------------------------------------------------------------------------------------

void Bot::Update() {
    // m_WasKilled lets HandleDeath run once. The early return also keeps a dead bot from shooting
    // or being counted among those heading for the player.
    if (IsKilled()) {
        if (!m_WasKilled) HandleDeath();
        return;
    }
    // Stays 0 without a living player, which levels the upper body. m_AimAngle keeps its last
    // value meanwhile.
    float pitch = 0.f;
    PawnMovement* player = PawnMovement::Local();
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    if (player && !player->IsKilled()) {
        const Vector3 playerPosition = player->Position();
        const Vector3 position = transform().position();
        // Compares squares to spare a root: a goal 10 m from the player gives 100 < 225 and
        // counts. AIRoutine reads the sum to limit the followers.
        if (agent && (agent->destination() - playerPosition).sqrMagnitude() < kNearPlayerDistance * kNearPlayerDistance)
            ++*s_BotsWithDestinationNearPlayerCount;

        // Distance is measured on the ground plane, height apart. A player 20 m away on level
        // ground gives h = 0.5 through the lift, so the aim rises by about 1.4 degrees.
        const Vector3 toPlayer = Horizontal(playerPosition - position);
        const float d = toPlayer.magnitude();
        const float h = playerPosition.y - position.y + (d > kFarDistance ? kFarAimLift : 0.f);
        // The angle of (h, d), not atan(h / d): a player straight above or below gives ±90, not NaN.
        m_AimAngle = engine::Mathf::Atan2(h, d) * engine::Mathf::Rad2Deg;
        // The clamp bounds only the body's pose; GetAim uses the full angle. A player 4 m away and
        // 4 m higher gives 45 degrees, a pitch of -90 and so -60 after the clamp.
        pitch = engine::Mathf::Clamp(-2.f * m_AimAngle, -kPitchLimit, kPitchLimit);

        // Only one of agent and bot may turn the body, or they would pull against each other. Once
        // the player is in sight the agent's turning is switched off below, so this takes over
        // from the next frame.
        if (!agent || !agent->updateRotation()) TurnTowards(toPlayer);

        if (HasLineOfSightTo(player->transform())) {
            const float now = engine::Time::time();
            m_LineOfSightDuration += engine::Time::deltaTime();
            m_LastSeeTime = now;
            // The time in sight must exceed the reaction time, not just reach it. On Hard the
            // limit is 0, so the first frame in sight that has a positive length is enough.
            if (m_LineOfSightDuration > m_MinLineOfSightDuration && m_Weapon) {
                if (m_Weapon->TryShoot(*this, now, Team::Beta)) m_LastShotTime = now;
                if (m_Weapon->ReloadIfNecessary()) {
                    TakeCover();
                    // Without this, AIRoutine could wake a moment later and replace the cover
                    // goal. The flag makes it wait one more RandomWait first.
                    m_SkipNextAIUpdate = true;
                }
            }
            SetAgentTurning(false);
        } else {
            // One frame out of sight starts the reaction time over. m_LastSeeTime stays, as
            // AIRoutine measures the absence from it.
            m_LineOfSightDuration = 0.f;
        }
    }
    if (PawnMovement* movement = m_Movement.get()) movement->BotSetAimPitch(pitch);
}

// Each bot clears the shared count, so it holds a full sum only after the last Update and before
// the first LateUpdate. A decision made outside that span would see too few followers.
void Bot::LateUpdate() { *s_BotsWithDestinationNearPlayerCount = 0; }

void Bot::HandleDeath() {
    m_WasKilled = true;
    Invoke("Destroy", kDestroyDelay);
    // The agent is stopped while still enabled and on the mesh, then disabled so that it no longer
    // moves the body during the delay.
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get(); agent && agent->isOnNavMesh()) {
        agent->SetIsStopped(true);
        agent->SetEnabled(false);
    }
}

void Bot::TurnTowards(const Vector3& horizontalToPlayer) {
    // Straight above or below the bot there is no way to face.
    if (horizontalToPlayer.sqrMagnitude() == 0.f) return;
    // The correction is multiplied on the right, so it yaws the body about its own up axis after
    // it faces the player. The turn is limited per frame: at 60 frames a second it is 2 degrees,
    // and a half turn takes 1.5 s.
    const engine::Quaternion target = engine::Quaternion::LookRotation(horizontalToPlayer) * BodyCorrection();
    transform().SetRotation(
        engine::Quaternion::RotateTowards(transform().rotation(), target, kTurnSpeed * engine::Time::deltaTime()));
}

bool Bot::HasLineOfSightTo(const engine::Transform& target) const {
    const Vector3 position = transform().position();
    // With the height removed, the test measures only how far ahead the player is. At 10 m a
    // player 80 degrees to the side is 1.7 m ahead and passes, one at 85 degrees is 0.87 m ahead
    // and fails; nearer than 0.95 m nobody passes.
    Vector3 level = target.position();
    level.y = position.y;
    // A distance ahead of the plane across the bot's facing, not an angle.
    if (Vector3::Dot(level - position, transform().forward()) < kMinSightAhead) return false;
    // Both ends are raised to eye height, so obstacles lower than the line do not hide the player.
    const Vector3 eye(0.f, kEyeHeight, 0.f);
    return !engine::Physics::Linecast(position + eye, target.position() + eye, mSightMask);
}

// The ray follows the body, not the player's position, so shots fired before the turn is finished
// go wide. When settled, a body at yaw 86 for a player at yaw 90 gets 4 degrees back and aims at
// 90.
engine::Ray Bot::GetAim() {
    const Vector3 forward = transform().forward();
    const Vector3 origin = transform().position() + Vector3::up * kAimHeight + forward * kAimForward;
    // forward + (0, tan a, 0) points the same way as cos a * forward + sin a * up, which stays finite at ±90.
    const float a = m_AimAngle * engine::Mathf::Deg2Rad;
    const Vector3 raised = forward * engine::Mathf::Cos(a) + Vector3::up * engine::Mathf::Sin(a);
    // The body stands turned by CorrectionAngle; the aim turns back.
    return engine::Ray(origin, AimCorrection() * raised);
}

// ---- the weapon's effects -------------------------------------------------------------------------------

bool Bot::TryPlayShotFX(bool) {
    const float now = engine::Time::time();
    // Refuses until more than one shot duration has passed. With a duration of 0.1 s and a shot at
    // 10.0, a call at 10.05 is refused and one at 10.12 plays.
    if (now <= m_LastShotTime + m_ShotDuration) return false;
    if (PawnShooting* shooting = m_Shooting.get()) shooting->BotShot();
    m_LastShotTime = now;
    return true;
}

bool Bot::TryPlayReloadAnim(int) {
    // The flag holds until FinishReload clears it, so repeated requests neither restart the
    // animation nor queue a second finish.
    if (m_Reloading) return false;
    m_Reloading = true;
    if (PawnShooting* shooting = m_Shooting.get()) shooting->BotReload();
    Invoke("FinishReload", m_ReloadDuration);
    return true;
}

void Bot::FinishReload() {
    m_Reloading = false;
    if (m_Weapon) m_Weapon->OnReloadingFinished();
}

void Bot::DrawBulletHoleDecal(const Vector3& point, const Vector3& normal) {
    if (PawnShooting* shooting = m_Shooting.get()) shooting->DrawBulletHoleDecal(point, normal);
}

// ---- decisions and goals --------------------------------------------------------------------------------

float Bot::RandomWait() {
    static constexpr float kWaits[] = {3.f, 2.7f, 3.3f, 2.4f};
    // The index must stay within 0 to 3, so this relies on Range leaving out its upper bound.
    return kWaits[engine::Random::Range(0, 4)];
}

engine::Routine Bot::AIRoutine() {
    while (true) {
        // The extra wait comes before health and time are read, so the decision after it uses
        // fresh values.
        if (m_SkipNextAIUpdate) {
            m_SkipNextAIUpdate = false;
            co_await engine::Wait::Seconds(RandomWait());
        }
        const int health = CurrentHealth();
        const float now = engine::Time::time();
        // The first case that fits wins, so a hit outranks following and following outranks
        // wandering. m_LastHealth starts at 0, so a healthy bot's first pass does not count as a
        // hit.
        if (!PawnMovement::Local()) {
            SetAgentTurning(true);
            GoToRandomPosition();
        } else if (health < m_LastHealth) {
            SetAgentTurning(false);
            TakeCover();
        } else if (now - m_LastSeeTime > kFollowAfterUnseen && *s_BotsWithDestinationNearPlayerCount < kMaxFollowers) {
            SetAgentTurning(false);
            FollowPlayer();
        } else if (engine::Random::value() < 0.5f && now - m_LastShotTime > kWanderAfterShot) {
            SetAgentTurning(true);
            GoToRandomPosition();
        } else {
            // Making its own position the goal ends any walk still under way.
            if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) SafeSetDestination(*agent, transform().position());
            SetAgentTurning(false);
        }
        // Stored after the choice, so one loss of health sends the bot to cover once, and damage
        // taken during the wait shows at the next pass.
        m_LastHealth = health;
        mLastDecisionTime = now;
        co_await engine::Wait::Seconds(RandomWait());
    }
}

void Bot::SafeSetDestination(engine::NavMeshAgent& agent, const Vector3& destination) {
    if (agent.isOnNavMesh()) agent.SetDestination(destination);
}

void Bot::GoToRandomPosition() {
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    if (!agent) return;
    engine::NavMeshHit hit;
    // The drawn point may lie in the air or in a wall, so the nearest mesh point within the radius
    // is used. The goal can thus be up to 60 m away; if none is found the old goal stays.
    const Vector3 around = transform().position() + engine::Random::insideUnitSphere() * kRandomGoalRadius;
    if (engine::NavMesh::SamplePosition(around, kRandomGoalRadius, hit)) SafeSetDestination(*agent, hit.position);
}

void Bot::FollowPlayer() {
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    PawnMovement* player = PawnMovement::Local();
    if (!agent || !player) return;
    engine::NavMeshHit hit;
    // Draw and search add up to at most 10 m from the player, inside kNearPlayerDistance, so a
    // follower is counted as one. Raising kFollowRadius above 7.5 could break the limit on
    // followers.
    const Vector3 around = player->Position() + engine::Random::insideUnitSphere() * kFollowRadius;
    if (engine::NavMesh::SamplePosition(around, kFollowRadius, hit)) SafeSetDestination(*agent, hit.position);
}

void Bot::TakeCover() {
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    PawnMovement* player = PawnMovement::Local();
    if (!agent || !player || IsKilled()) return;
    const Vector3 position = transform().position();
    const Vector3 toPlayer = (player->Position() - position).normalized();
    bool found = false;
    Vector3 cover;
    // Every try runs, so the random source advances the same way whichever qualify; the last one wins.
    for (int i = 0; i < kCoverTries; ++i) {
        engine::NavMeshHit sample, edge;
        const Vector3 around = position + engine::Random::insideUnitSphere() * kRandomGoalRadius;
        if (!engine::NavMesh::SamplePosition(around, kRandomGoalRadius, sample)) continue;
        if (!engine::NavMesh::FindClosestEdge(sample.position, edge)) continue;
        // Accepts an edge whose normal points more than 120 degrees away from the direction of the
        // player: straight away gives -1 and qualifies, sideways gives 0 and does not.
        if (Vector3::Dot(edge.normal, toPlayer) < kCoverFacing) {
            cover = edge.position;
            found = true;
        }
    }
    if (found) SafeSetDestination(*agent, cover);
}

}  // namespace torvex
