#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/net/CallInfo.h"
#include "game/foundation/Team.h"

namespace engine {
class GameObject;
}

namespace torvex {

class Spawner;

// Decides the local player's team and spawns and removes the local player's pawn for the match.
// Offline the team is Alpha. Online the client proposes the team that evens the counts and the
// server's one order of "RpcTryAutoSelectTeam" calls decides: a proposal stands only when no other
// request and no change of the counts came between its sending and its return; otherwise it is made
// again 2 or 3 seconds later with fresh counts.
//
// Lives on one object of the match scene with a Spawner and a network view.
class TeamSpawning final : public engine::Behaviour {
public:
    static constexpr const char* kSelectTeamRpc = "RpcTryAutoSelectTeam";
    static constexpr const char* kRetryInvokable = "SelectTeamViaServer";

    TeamSpawning();

    // Before the first engine starts.
    static void RegisterRemoteCalls();

    // Alpha when no TeamSpawning is loaded, else the team this client decided (Unassigned until then).
    static torvex::Team LocalPlayerTeam();
    static TeamSpawning* Instance();

    // Spawns with the decided team unless the local player is alive. False when no spawn point of the
    // loaded scenes could take the pawn, so a caller waiting for it knows that none will come.
    bool Spawn();
    void DestroyLocalPlayer();
    bool IsLocalPlayerAlive() const;
    bool IsLocalPlayerSpawned() const;
    engine::GameObject* LocalPawn() const;

    void AutoSelectTeam();
    void SelectTeamViaServer();
    // Refused (dropped and counted) when `playerId` is not the stamped sender or the candidate is not
    // one of the two teams.
    void RpcTryAutoSelectTeam(std::uint8_t candidateTeam, std::uint8_t expectedAlpha, std::uint8_t expectedBeta,
                              std::int32_t expectedLastRequestingPlayerId, std::int32_t playerId,
                              const engine::net::CallInfo& info);
    void AutoJoin();
    torvex::Team MyTeam() const { return mAutoSelectTeam; }

    int RefusedProposals() const { return mRefusedProposals; }
    std::int32_t LastRequestingPlayerId() const { return mLastRequestingPlayerId; }

    // Players whose "T" is `team`, modulo 256.
    static std::uint8_t CountPlayers(torvex::Team team);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine SelectTeamWhenInRoom();

    std::int32_t mLastRequestingPlayerId = std::numeric_limits<std::int32_t>::min();
    engine::Handle<Spawner> mSpawner;
    torvex::Team mAutoSelectTeam = torvex::Team::Unassigned;
    bool mFirstSpawn = true;
    int mRefusedProposals = 0;
    static inline engine::PerClient<engine::Handle<TeamSpawning>> sInstance;
};

}  // namespace torvex
