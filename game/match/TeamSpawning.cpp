/*
 * Settles which team the local player joins and passes spawn requests to the Spawner on the same
 * object. Online, a client proposes the smaller team through a remote call that the server relays
 * to everyone, and it takes the team only if nothing changed since it counted. Otherwise it counts
 * and proposes again after a delay. The result is kept in mAutoSelectTeam, which later spawns use.
 */
#include "game/match/TeamSpawning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RemoteCalls.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/match/Spawner.h"

namespace torvex {

using engine::net::Network;

// Binds the name that Invoke uses for a retry to the method that makes a new proposal.
TeamSpawning::TeamSpawning() { RegisterInvokable(kRetryInvokable, &TeamSpawning::SelectTeamViaServer); }

void TeamSpawning::RegisterRemoteCalls() {
    // The check allows repeated calls without registering the handler twice.
    if (!engine::net::RemoteCalls::IsRegistered(kSelectTeamRpc))
        engine::net::RemoteCalls::Register<&TeamSpawning::RpcTryAutoSelectTeam>(kSelectTeamRpc);
}

TeamSpawning* TeamSpawning::Instance() {
    // The cached handle is tested on each call, so an instance destroyed with its scene is looked
    // up again.
    if (!sInstance->get()) *sInstance = engine::Handle<TeamSpawning>(engine::Object::FindObjectOfType<TeamSpawning>());
    return sInstance->get();
}

torvex::Team TeamSpawning::LocalPlayerTeam() {
    TeamSpawning* instance = Instance();
    return instance ? instance->mAutoSelectTeam : torvex::Team::Alpha;
}

void TeamSpawning::Awake() { mSpawner = engine::Handle<Spawner>(GetComponent<Spawner>()); }

void TeamSpawning::Start() { StartRoutine(SelectTeamWhenInRoom()); }

engine::Routine TeamSpawning::SelectTeamWhenInRoom() {
    while (!Network::inRoom()) co_await engine::Wait::Frame();
    if (Network::offlineMode()) {
        mAutoSelectTeam = torvex::Team::Alpha;
        PawnInfo::SetLocalPlayerTeam(torvex::Team::Alpha);
    } else {
        AutoSelectTeam();
    }
}

bool TeamSpawning::Spawn() {
    // A living player is left alone and counts as success. A dead one whose root still stands goes
    // on to the Spawner, which replaces it.
    if (IsLocalPlayerAlive()) return true;
    return mSpawner && mSpawner->SpawnLocalPlayer(mAutoSelectTeam);
}

void TeamSpawning::DestroyLocalPlayer() {
    if (mSpawner) mSpawner->DestroyLocalPlayer();
}

bool TeamSpawning::IsLocalPlayerAlive() const { return mSpawner && mSpawner->IsLocalPlayerAlive(); }
bool TeamSpawning::IsLocalPlayerSpawned() const { return mSpawner && mSpawner->IsLocalPlayerSpawned(); }
engine::GameObject* TeamSpawning::LocalPawn() const { return mSpawner ? mSpawner->LocalPawn() : nullptr; }

void TeamSpawning::AutoSelectTeam() {
    if (Network::offlineMode()) {
        mAutoSelectTeam = torvex::Team::Alpha;
        return;
    }
    // The first online call only negotiates a team and spawns nothing; later calls spawn with the
    // team already chosen.
    if (mFirstSpawn) {
        mFirstSpawn = false;
        SelectTeamViaServer();
        return;
    }
    if (mSpawner) mSpawner->SpawnLocalPlayer(mAutoSelectTeam);
}

std::uint8_t TeamSpawning::CountPlayers(torvex::Team team) {
    unsigned count = 0;
    for (const auto& player : Network::players())
        if (PawnInfo::GetTeam(&player) == team) ++count;
    return static_cast<std::uint8_t>(count);
}

void TeamSpawning::SelectTeamViaServer() {
    auto* view = GetComponent<engine::net::NetworkView>();
    if (!view) {
        engine::Log::Error("TeamSpawning \"" + gameObject().name() + "\" has no network view to propose a team through");
        return;
    }
    const std::uint8_t a = CountPlayers(torvex::Team::Alpha);
    const std::uint8_t b = CountPlayers(torvex::Team::Beta);
    const std::int32_t localId = Network::localPlayerId();
    torvex::Team candidate;
    // The smaller team gets the player. On equal counts the id's parity decides: id 3 gives (3 &
    // 1) + 1 = 2 and id 4 gives 1, so neighbouring ids split up.
    if (b < a) candidate = torvex::Team::Beta;
    else if (a < b) candidate = torvex::Team::Alpha;
    else candidate = static_cast<torvex::Team>((localId & 1) + 1);
    // The counts and the last requester are sent along as the state this proposal was based on, to
    // be compared when the call comes back.
    view->Rpc(kSelectTeamRpc, engine::net::RpcTarget::AllViaServer, static_cast<std::uint8_t>(candidate), a, b,
              mLastRequestingPlayerId, localId);
}

void TeamSpawning::RpcTryAutoSelectTeam(std::uint8_t candidateTeam, std::uint8_t expectedAlpha, std::uint8_t expectedBeta,
                                        std::int32_t expectedLastRequestingPlayerId, std::int32_t playerId,
                                        const engine::net::CallInfo& info) {
    // Every client refuses the same calls (the stamp is the server's), so the order stays shared.
    const bool isTeam = candidateTeam == static_cast<std::uint8_t>(torvex::Team::Alpha) ||
                        candidateTeam == static_cast<std::uint8_t>(torvex::Team::Beta);
    if (playerId != info.sender || !isTeam) {
        ++mRefusedProposals;
        return;
    }
    // Read before it is overwritten, since the comparison below needs the requester before this
    // call. Every valid call is recorded, even one whose proposer then has to retry.
    const std::int32_t previous = mLastRequestingPlayerId;
    mLastRequestingPlayerId = playerId;
    if (playerId != Network::localPlayerId()) return;

    // If players 3 and 4 both propose after player 2, the call of 3 arrives first and matches;
    // player 4 then finds 3 instead of 2 and retries. The counts alone could still match if the
    // new team of player 3 is not known here yet.
    if (previous == expectedLastRequestingPlayerId && CountPlayers(torvex::Team::Alpha) == expectedAlpha &&
        CountPlayers(torvex::Team::Beta) == expectedBeta) {
        mAutoSelectTeam = static_cast<torvex::Team>(candidateTeam);
        PawnInfo::SetLocalPlayerTeam(mAutoSelectTeam);
        return;
    }
    // The random delay spreads out clients that collided, and the retry counts the teams afresh.
    Invoke(kRetryInvokable, static_cast<float>(engine::Random::Range(2, 4)));
}

void TeamSpawning::AutoJoin() {
    // Skips the negotiation: a draw with even odds picks the team whose points are used.
    if (mSpawner) mSpawner->SpawnLocalPlayer(engine::Random::Range(0, 100) < 50 ? torvex::Team::Alpha : torvex::Team::Beta);
}

}  // namespace torvex
