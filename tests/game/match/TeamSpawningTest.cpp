/*
 * Checks how players get a team and how their pawns are placed, mostly in the map scene with
 * several clients in one room. Once in a room, a client settles its team through proposals that
 * the server passes to everyone, and the Spawner then puts the pawn at a point and the player's
 * team property follows. Tests that spawn in a shared room first wait until every client has a
 * team, because the spawn takes it as input. State is read separately on each client, since
 * agreement between the clients is a large part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnPool.h"
#include "game/match/SpawnPoint.h"
#include "game/match/Spawner.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/MapRoom.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;

namespace {

// Asks each client only about its own team, so true does not yet mean that the clients know each
// other's choice.
bool AllDecided(test::RoomHarness& room) {
    for (int i = 0; i < room.size(); ++i)
        if (room.On(i, [] { return TeamSpawning::LocalPlayerTeam(); }) == Team::Unassigned) return false;
    return true;
}

// The roots of "pwn" on the current client owned by `ownerId`.
int RootsOwnedBy(int ownerId) {
    int count = 0;
    for (auto* c : engine::Object::FindObjectsOfType<PawnController>())
        if (c->GetComponent<engine::net::NetworkView>()->ownerId() == ownerId) ++count;
    return count;
}

// Relies on the Spawner sitting on the same object as TeamSpawning. Both pointers are followed
// unchecked, so call it only on a client whose map scene is loaded.
Spawner& LocalSpawner() { return *TeamSpawning::Instance()->GetComponent<Spawner>(); }

}  // namespace

TEST(TeamChoice, JoinersAtTheSameTimeEndBalancedAndEveryClientAgrees) {
    test::MapRoom match{6};
    ASSERT_TRUE(match.JoinAll());
    auto& room = match.room;
    ASSERT_TRUE(room.RunUntil([&] { return AllDecided(room); }, 6000));

    std::vector<Team> decided;
    // Each client's own decision is the reference that every other client's view is compared with
    // below.
    for (int i = 0; i < room.size(); ++i) decided.push_back(room.On(i, [] { return TeamSpawning::LocalPlayerTeam(); }));
    int alpha = 0;
    for (Team t : decided) alpha += t == Team::Alpha;
    EXPECT_EQ(alpha, 3);

    room.Run(10);   // the last "T" reaches everyone
    for (int i = 0; i < room.size(); ++i) {
        room.On(i, [&] {
            // The same choice is checked three ways: the client's own team property, the property
            // of every player as this client sees it, and the head count per team.
            EXPECT_EQ(PawnInfo::GetLocalPlayerTeam(), decided[i]) << "client " << i;
            for (int j = 0; j < room.size(); ++j)
                EXPECT_EQ(PawnInfo::GetTeam(Network::FindPlayer(match.PlayerId(j))), decided[j]) << i << " sees " << j;
            EXPECT_EQ(TeamSpawning::CountPlayers(Team::Alpha), 3);
            EXPECT_EQ(TeamSpawning::CountPlayers(Team::Beta), 3);
        });
    }
}

TEST(TeamChoice, OneByOneTheFirstFollowsItsIdsParityAndTheNextEvensTheCount) {
    test::MapRoom match{3};
    auto& room = match.room;
    ASSERT_TRUE(room.ConnectAll());
    room.On(0, [] { Network::CreateRoom("match", engine::net::RoomOptions{}); });
    ASSERT_TRUE(room.RunUntil([&] { return room.On(0, [] { return TeamSpawning::LocalPlayerTeam() != Team::Unassigned; }); }));
    // Player 1 is odd: Beta. Then the others always join the smaller team.
    EXPECT_EQ(room.On(0, [] { return TeamSpawning::LocalPlayerTeam(); }), Team::Beta);
    for (int i = 1; i < room.size(); ++i) {
        room.On(i, [] { Network::JoinRoom("match"); });
        ASSERT_TRUE(room.RunUntil([&] { return room.On(i, [] { return TeamSpawning::LocalPlayerTeam() != Team::Unassigned; }); }));
        // A few frames let the new team reach the others, so that the next client to join counts
        // it.
        room.Run(5);
    }
    // Player 2 finds no Alpha and one Beta and so takes the smaller team, although parity is not
    // what decides here.
    EXPECT_EQ(room.On(1, [] { return TeamSpawning::LocalPlayerTeam(); }), Team::Alpha);
    // 1 Alpha, 1 Beta: a tie, decided by player 3's parity.
    EXPECT_EQ(room.On(2, [] { return TeamSpawning::LocalPlayerTeam(); }), Team::Beta);
}

TEST(TeamChoice, AProposalInAnotherPlayersNameOrForNoTeamIsRefusedByEveryClient) {
    test::MapRoom match{2};
    ASSERT_TRUE(match.JoinAll());
    auto& room = match.room;
    ASSERT_TRUE(room.RunUntil([&] { return AllDecided(room); }, 3000));
    // The last accepted requester serves as the baseline: a refused proposal must not move it.
    // Both proposals below also carry it, so they differ from a regular one only in the player
    // named or the team asked for.
    const int lastBefore = room.On(0, [] { return TeamSpawning::Instance()->LastRequestingPlayerId(); });
    const int victim = match.PlayerId(0);
    room.On(1, [&] {
        auto* view = TeamSpawning::Instance()->GetComponent<engine::net::NetworkView>();
        // Asks for a valid team, 1, but client 1 sends it in the name of client 0's player.
        EXPECT_TRUE(view->Rpc(TeamSpawning::kSelectTeamRpc, engine::net::RpcTarget::AllViaServer, std::uint8_t{1},
                              std::uint8_t{0}, std::uint8_t{0}, std::int32_t{lastBefore}, std::int32_t{victim}));
        // Names the sender's own id, but 7 is no team.
        EXPECT_TRUE(view->Rpc(TeamSpawning::kSelectTeamRpc, engine::net::RpcTarget::AllViaServer, std::uint8_t{7},
                              std::uint8_t{0}, std::uint8_t{0}, std::int32_t{lastBefore}, Network::localPlayerId()));
    });
    // Each client judges the proposals by itself, the sender included, as the server passes them
    // back to it too. Hence both counters must reach 2.
    ASSERT_TRUE(room.RunUntil([&] {
        return room.On(0, [] { return TeamSpawning::Instance()->RefusedProposals(); }) == 2 &&
               room.On(1, [] { return TeamSpawning::Instance()->RefusedProposals(); }) == 2;
    }));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(room.On(i, [] { return TeamSpawning::Instance()->LastRequestingPlayerId(); }), lastBefore);
}

TEST(Spawning, APawnAppearsInsideASquareOfItsTeamAndTheTeamPropertyFollowsThePoint) {
    test::MapRoom match{2};
    ASSERT_TRUE(match.JoinAll());
    auto& room = match.room;
    ASSERT_TRUE(room.RunUntil([&] { return AllDecided(room); }, 3000));
    // Repeated because a single spawn could fall inside the square by luck.
    for (int round = 0; round < 8; ++round) {
        room.On(0, [&] {
            const Team team = TeamSpawning::LocalPlayerTeam();
            LocalSpawner().SpawnLocalPlayer(team);
            const engine::Vector3 at = LocalSpawner().LocalPlayer()->transform().position();
            bool inside = false;
            for (SpawnPoint* p : engine::Object::FindObjectsOfType<SpawnPoint>()) {
                const engine::Vector3 d = at - p->transform().position();
                // The usable square is 0.5 shorter per side than the point's size. A size of 4
                // leaves (4 - 0.5) * 0.5 = 1.75 to either side of the centre.
                const float half = (p->_squareSize - 0.5f) * 0.5f;
                // One matching point is enough. The height must be 0.5 above the point, with a
                // small tolerance for float rounding.
                inside |= p->Team() == team && std::abs(d.x) <= half && std::abs(d.z) <= half && std::abs(d.y - 0.5f) < 1e-4f;
            }
            EXPECT_TRUE(inside) << at.x << " " << at.z;
            EXPECT_EQ(PawnInfo::GetLocalPlayerTeam(), team);
            EXPECT_EQ(LocalSpawner().LocalPawn(), LocalSpawner().LocalPlayer()->GetComponent<PawnController>()->Pawn());
        });
        room.Step();
    }
}

TEST(Spawning, SpawningAgainWhileThePawnExistsNeverLeavesTwoPawns) {
    test::MapRoom match{2};
    ASSERT_TRUE(match.JoinAll());
    auto& room = match.room;
    ASSERT_TRUE(room.RunUntil([&] { return AllDecided(room); }, 3000));
    const int owner = match.PlayerId(0);

    room.On(0, [] { TeamSpawning::Instance()->Spawn(); });
    room.Run(3);
    room.On(0, [] {
        EXPECT_TRUE(TeamSpawning::Instance()->IsLocalPlayerAlive());
        TeamSpawning::Instance()->Spawn();   // alive: refused
        // A dead pawn that is not removed yet, spawned over directly: the old root goes first.
        LocalSpawner().SpawnLocalPlayer(TeamSpawning::LocalPlayerTeam());
        // A second direct spawn in the same frame, so the replacement has to work before any frame
        // has passed.
        LocalSpawner().SpawnLocalPlayer(TeamSpawning::LocalPlayerTeam());
    });
    // The removals and the new pawn must also reach client 1 before the roots are counted there.
    room.Run(20);
    for (int i = 0; i < 2; ++i) {
        room.On(i, [&] {
            EXPECT_EQ(RootsOwnedBy(owner), 1) << "client " << i;
            auto* pool = GameObject::FindWithTag(PawnController::kPawnParentTag)->GetComponentInParent<PawnPool>();
            // With the one live pawn taken, 15 remain available. A replaced pawn that was not
            // given back would make it 14.
            EXPECT_EQ(pool->AvailableCount(), 15) << "client " << i;
        });
    }
}

TEST(Spawning, OfflineTheTeamIsAlphaAndEveryPointIsACandidate) {
    test::MapRoom match{1};
    auto& room = match.room;
    room.On(0, [] {
        Network::SetOfflineMode(true);
        Network::CreateRoom("", engine::net::RoomOptions{});
    });
    ASSERT_TRUE(room.RunUntil([&] { return room.On(0, [] { return PawnInfo::GetLocalPlayerTeam() == Team::Alpha; }); }));
    std::set<Team> pointTeams;
    // A spawn uses one point, so it takes many rounds to see points of both teams come up.
    for (int round = 0; round < 24; ++round) {
        room.On(0, [&] {
            LocalSpawner().SpawnLocalPlayer(TeamSpawning::LocalPlayerTeam());
            const engine::Vector3 at = LocalSpawner().LocalPlayer()->transform().position();
            // The point whose centre is nearer than its square's size is credited with the spawn.
            // With a size of 4 the farthest corner is about 2.47 away, or 2.53 with the 0.5 of
            // height, which is well within 4.
            for (SpawnPoint* p : engine::Object::FindObjectsOfType<SpawnPoint>())
                if ((at - p->transform().position()).magnitude() < p->_squareSize) pointTeams.insert(p->Team());
            EXPECT_EQ(PawnInfo::GetLocalPlayerTeam(), Team::Alpha);
        });
        room.Step();
    }
    EXPECT_EQ(pointTeams, (std::set<Team>{Team::Alpha, Team::Beta}));
    // After 24 spawns in a row a single root is left, so offline play replaces the old pawn as
    // well.
    room.On(0, [] { EXPECT_EQ(RootsOwnedBy(1), 1); });
}

TEST(Spawning, WithoutACandidatePointNothingSpawnsAndTheErrorSaysWhy) {
    GameSetup::RegisterAll();
    // This scene holds a Spawner and nothing else, so its search for points comes up empty.
    engine::SceneManager::RegisterBuilder("NoSpawnPoints", [](engine::Scene& scene) {
        scene.CreateObject("Spawner").AddComponent<Spawner>();
    });
    test::ClientHarness clients{1};
    clients.engine().scenes().LoadNow("NoSpawnPoints");
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    auto* spawner = engine::Object::FindObjectOfType<Spawner>();
    EXPECT_FALSE(spawner->EnsurePoints());
    spawner->SpawnLocalPlayer(Team::Alpha);
    EXPECT_FALSE(spawner->IsLocalPlayerSpawned());
    // Both calls above meet the missing points, yet the error is logged once and not for each
    // attempt.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no spawn point"), std::string::npos) << errors[0];
}

TEST(TeamChoice, TheLocalPlayersTeamIsAlphaInASceneWithoutTeamSpawning) {
    test::ClientHarness clients{1};
    // With no TeamSpawning to ask, the static call falls back to Alpha instead of Unassigned.
    EXPECT_EQ(TeamSpawning::LocalPlayerTeam(), Team::Alpha);
}
