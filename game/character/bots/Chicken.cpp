/*
 * Moves a chicken that all clients share and lets it explode when shot. The wandering loop runs on
 * each client, but only the controlling one picks goals and sends them; RpcSetDestination then
 * steers the local agent everywhere. Damage becomes a kill call to all, and RpcKill splits the
 * work: the shooter's client deals the blast, the controller's drops the ammo pack and removes the
 * object. m_Killed ends both the wandering and further kills.
 */
#include "game/character/bots/Chicken.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RemoteCalls.h"
#include "engine/physics/Physics.h"
#include "game/character/weapons/ExplosionDamage.h"
#include "game/character/weapons/ExplosionHitReceiver.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/match/AmmoPack.h"

namespace torvex {
namespace {

// The team arrives as a call argument, so it may hold a number outside the enum.
bool IsKnownTeam(Team team) { return team == Team::Unassigned || team == Team::Alpha || team == Team::Beta; }

}  // namespace

Chicken::Chicken() {
    // A static local's initializer runs once, so the calls are registered with the first chicken
    // and not again for later ones.
    static const bool registered = [] {
        engine::net::RemoteCalls::Register<&Chicken::RpcKill>(kKillRpc);
        engine::net::RemoteCalls::Register<&Chicken::RpcSetDestination>(kSetDestinationRpc);
        return true;
    }();
    (void)registered;
}

void Chicken::Awake() {
    m_NavMeshAgent = engine::Handle<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    for (auto* renderer : GetComponentsInChildren<engine::Renderer>(true)) m_Renderers.emplace_back(renderer);
    // Hidden until the first accepted destination has put it in its place, so nobody sees it jump
    // there.
    SetHidden(true);
    ++*Count;
}

void Chicken::Start() { StartRoutine(Wandering()); }

void Chicken::OnDestroy() { --*Count; }

void Chicken::SetHidden(bool hidden) {
    for (const auto& handle : m_Renderers)
        if (engine::Renderer* renderer = handle.get()) renderer->SetEnabled(!hidden);
    m_Hidden = hidden;
}

engine::Routine Chicken::Wandering() {
    co_await engine::Wait::Frame();
    float lastChange = 0.f;
    float wait = engine::Random::Range(kMinWait, kMaxWait);
    while (true) {
        // Control is looked up anew each pass, so a client that gains it later starts choosing
        // goals without a restart.
        auto* view = GetComponent<engine::net::NetworkView>();
        engine::NavMeshAgent* agent = m_NavMeshAgent.get();
        if (view && view->isMine() && agent && !m_Killed) {
            const float now = engine::Time::time();
            if (agent->remainingDistance() <= agent->stoppingDistance() || now - lastChange > kGiveUpSeconds) {
                const engine::Vector3 here = transform().position();
                const engine::Vector3 drawn = here + engine::Random::insideUnitSphere() * kWanderRadius;
                engine::NavMeshHit hit;
                // The wait is tested first, which spares the mesh search while it is too early. A
                // failed search leaves lastChange alone, so a new point is tried in the next
                // frame.
                if (now - lastChange > wait &&
                    engine::NavMesh::SamplePosition(drawn, kMeshSearchDistance, hit, engine::NavMesh::AllAreas)) {
                    lastChange = now;
                    wait = engine::Random::Range(kMinWait, kMaxWait);
                    // The current position travels with the goal, so clients whose chicken has
                    // drifted can correct it.
                    view->Rpc(kSetDestinationRpc, engine::net::RpcTarget::AllViaServer, here, hit.position);
                }
            }
        }
        co_await engine::Wait::Frame();
    }
}

bool Chicken::IsFromController(int sender) const {
    const auto* view = GetComponent<engine::net::NetworkView>();
    if (!view || sender == 0) return false;
    // A room object is steered by the master client, other objects by their owner. Without a
    // master, nobody's call is accepted.
    if (!view->isRoomObject()) return sender == view->ownerId();
    const auto master = engine::net::Network::masterClient();
    return master && master->id == sender;
}

void Chicken::RpcSetDestination(engine::Vector3 start, engine::Vector3 destination, const engine::net::CallInfo& info) {
    if (!IsFromController(info.sender) || !engine::Vector3::IsFinite(start) || !engine::Vector3::IsFinite(destination)) {
        ++*sRefusedCalls;
        return;
    }
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    // Leaves before the first-change flag is cleared, so a chicken off the mesh stays hidden and
    // still warps at a later call.
    if (!agent || !agent->isOnNavMesh()) return;
    // The first call warps at any distance; later ones only beyond kSnapDistance, so small
    // differences do not make the chicken jerk.
    if (m_FirstDestinationChange || engine::Vector3::Distance(transform().position(), start) > kSnapDistance)
        agent->Warp(start);
    m_FirstDestinationChange = false;
    agent->SetDestination(destination);
    if (m_Hidden) SetHidden(false);
}

void Chicken::TakeDamage(int, int attackerId, Team attackerTeam, const engine::Vector3&, const engine::Vector3&) {
    // The kill runs here at once, so further pellets of the same shot find the chicken killed.
    if (m_Killed) return;
    if (auto* view = GetComponent<engine::net::NetworkView>())
        view->Rpc(kKillRpc, engine::net::RpcTarget::All, static_cast<std::int32_t>(attackerId), attackerTeam);
}

void Chicken::RpcKill(std::int32_t shooterId, Team shooterTeam, const engine::net::CallInfo& info) {
    // Only the shooter itself may say who shot: its own call runs here with its id, a relayed one carries
    // the sender the server stamped.
    if (shooterId == 0 || shooterId != info.sender || !IsKnownTeam(shooterTeam)) {
        ++*sRefusedCalls;
        return;
    }
    // Two shooters may both send a kill. The first to arrive counts, and the other is dropped
    // before it can bring a second explosion or ammo pack.
    if (m_Killed) return;
    m_Killed = true;
    const engine::Vector3 at = transform().position();
    const float now = engine::Time::time();
    if (now - *s_LastKillTime > kQuietSecondsBetweenDeaths && _deathSound) engine::AudioSource::PlayClipAtPoint(_deathSound, at);
    *s_LastKillTime = now;
    if (ExplosionPool* pool = ExplosionPool::Find()) pool->PlayExplosion(at);

    // Each client runs this method, so the blast is dealt on the shooter's alone; otherwise its
    // damage would be applied once per client.
    if (shooterId == engine::net::Network::localPlayerId()) {
        // Its own blast must not reach the chicken a second time.
        if (auto* receiver = GetComponentInChildren<ExplosionHitReceiver>(true)) receiver->SetEnabled(false);
        ExplosionDamage::Damage(at, kExplosionRange, kExplosionDamage, shooterId, shooterTeam, true);
    }
    // The controller makes the pack and removes the chicken for everyone. The others hide theirs
    // and take it out of the way of raycasts until that removal reaches them.
    auto* view = GetComponent<engine::net::NetworkView>();
    if (view && view->isMine()) {
        engine::net::Network::Instantiate(AmmoPack::kTemplateName, at + engine::Vector3::up * kPackLift,
                                          engine::Quaternion::identity, 0);
        engine::net::Network::Destroy(*view);
    } else {
        SetHidden(true);
        gameObject().SetLayer(engine::Physics::IgnoreRaycastLayer);
    }
}

}  // namespace torvex
