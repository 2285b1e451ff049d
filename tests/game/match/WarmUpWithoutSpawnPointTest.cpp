// The online master's warm-up pawn when the map has no spawn point for it: the wait for players must
// still begin (and end when a second player comes), without a pawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Network.h"
#include "game/match/GameManager.h"
#include "game/match/SpawnPoint.h"
#include "game/match/TeamSpawning.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::net::Network;
using State = GameManager::GameState;

namespace {

class WarmUp : public ::testing::Test {
protected:
    WarmUp() : prepared((test::PrepareMatchFlow(50), true)), h(2) {}

    void Enter(int i) {
        h.On(i, [] { engine::SceneManager::LoadScene("MainScene"); });
    }
    State StateOf(int i) { return h.On(i, [] { return GameManager::State(); }); }
    bool OnMap(int i) {
        return h.On(i, [] { return test::ActiveSceneName().rfind("Map", 0) == 0; });
    }

    bool prepared;
    std::vector<std::string> errors;   // before the harness, which may still log as it goes
    test::RoomHarness h;
};

}  // namespace

TEST_F(WarmUp, AMasterOnAMapWithoutSpawnPointsWaitsForPlayersWithoutAPawn) {
    Enter(0);
    ASSERT_TRUE(h.RunUntil([&] { return OnMap(0); }, 60 * 20));
    h.On(0, [&] {
        // The driver polls the load every half second, so the map is active before its warm-up spawn.
        ASSERT_EQ(GameManager::State(), State::Initializing);
        for (SpawnPoint* point : engine::Object::FindObjectsOfType<SpawnPoint>(true))
            engine::Object::DestroyImmediate(&point->gameObject());
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
    });

    ASSERT_TRUE(h.RunUntil([&] { return StateOf(0) == State::WaitingForPlayers; }, 60 * 5))
        << "the warm-up wait ends without a pawn";
    h.On(0, [] {
        EXPECT_TRUE(Network::isMasterClient());
        ASSERT_NE(TeamSpawning::Instance(), nullptr);
        EXPECT_FALSE(TeamSpawning::Instance()->IsLocalPlayerSpawned());
    });
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("no spawn point"), std::string::npos) << errors.front();

    Enter(1);
    EXPECT_TRUE(h.RunUntil([&] { return StateOf(0) == State::Running && StateOf(1) == State::Running; }, 60 * 20))
        << "the second player ends the master's wait";
}
