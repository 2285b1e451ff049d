// A room made by a build with a map this client lacks, reached from the main screen's BATTLE command
// as a player reaches it: the client leaves the room and shows the connection-lost scene, as when no
// room is found, and the room's maker plays on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/StringVariable.h"
#include "game/match/GameManager.h"
#include "game/match/RoomJoiner.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "game/match/TeamScore.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::net::Network;

namespace {

constexpr std::uint8_t kForeignMap = 200;   // a map number no scene of this build is registered for

// Client 0 plays from the main screen; client 1 is a bare client of the service that made the room.
class RoomWithoutOurMap : public ::testing::Test {
protected:
    RoomWithoutOurMap() : prepared((test::PrepareMatchFlow(50), true)) {
        h.On(0, [&] {
            engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
                if (level == engine::LogLevel::Error) errors.emplace_back(message);
            });
        });
    }

    // The room a matchmaker of a build with more maps would make: "gm", and "lv" naming its map.
    void MakeForeignRoom() {
        h.On(1, [] {
            engine::net::RoomOptions options;
            TeamScore::PrepareRoomProperties(options.customProperties);
            options.customProperties[RoomJoiner::GameModePropertyName] = true;
            options.customProperties[RoomJoiner::LevelPropertyName] = kForeignMap;
            options.lobbyProperties = {RoomJoiner::GameModePropertyName};
            options.maxPlayers = RoomJoiner::AllowedPlayers;
            Network::CreateRoom("", options);
        });
    }
    bool Searching() {
        return h.On(0, [] {
            if (!engine::Resources::IsLoaded(MainSceneBuilder::kLoadingStatePath)) return false;
            const auto& value = engine::Resources::Load<StringVariable>(MainSceneBuilder::kLoadingStatePath)->Value();
            return value && *value == GameManager::kSearchingText;
        });
    }
    std::string SceneOf(int i) { return h.On(i, [] { return test::ActiveSceneName(); }); }

    bool prepared;
    std::vector<std::string> errors;   // client 0's; outlives the clients whose log writes into it
    test::RoomHarness h{2};
};

}  // namespace

TEST_F(RoomWithoutOurMap, IsLeftForTheConnectionLostSceneAndTheRoomsMakerPlaysOn) {
    ASSERT_FALSE(engine::SceneManager::HasBuilder(SceneNames::Map(kForeignMap)));
    ASSERT_TRUE(h.ConnectAll("1.0", 1, 2));
    MakeForeignRoom();
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(1); }));

    h.On(0, [] { engine::SceneManager::LoadScene(SceneNames::kShopScene); });
    ASSERT_TRUE(h.RunUntil([&] { return h.On(0, [] { return engine::GameObject::Find("MainCanvas") != nullptr; }); },
                           60 * 600));
    h.Run(130);   // the commands show, then the screen uncovers over a second
    ASSERT_TRUE(h.On(0, [] { return test::Press(ShopSceneBuilder::kBattleButton); }));

    ASSERT_TRUE(h.RunUntil([&] { return Searching(); }, 60 * 15));
    const float searchStarted = h.On(0, [] { return engine::Time::time(); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }, 60 * 2)) << "it joins the only room of the game";
    const int ourId = h.On(0, [] { return Network::localPlayerId(); });

    ASSERT_TRUE(h.RunUntil([&] { return SceneOf(0) == SceneNames::kConnectionLostScene; },
                           60 * static_cast<int>(RoomJoiner::kJoinTimeout + 2)));
    const float waited = h.On(0, [] { return engine::Time::time(); }) - searchStarted;
    EXPECT_LE(waited, RoomJoiner::kJoinTimeout) << "within matchmaking's limit";
    EXPECT_EQ(GameManager::State(), GameManager::GameState::Initializing) << "it never ran a match without a map";
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

    ASSERT_TRUE(h.RunUntil([&] { return h.callbacks(1).Saw("player left " + std::to_string(ourId)); }, 60));
    EXPECT_FALSE(h.InRoom(0)) << "our client left the room";
    EXPECT_TRUE(h.InRoom(1)) << "the room's maker stays in it";
    EXPECT_TRUE(h.On(1, [] { return Network::isConnected() && Network::players().size() == 1; }));
    h.Run(60);
    EXPECT_EQ(SceneOf(0), SceneNames::kConnectionLostScene) << "and stays there";
}
