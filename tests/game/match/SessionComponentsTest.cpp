/*
 * Drives session components on simulated clients and checks what they do to the connection, the
 * room and the handlers below them. A shared helper connects the harness's clients and brings them
 * into one room in index order. Room state is read per client through the harness, and changes
 * that travel between clients are awaited over frames, not expected at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "game/match/DisconnectOnPause.h"
#include "game/match/LeaveQuorelRoom.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/QuorelEventDispatcher.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::net::ClientState;
using engine::net::Network;
using torvex::test::RoomHarness;

namespace {

// Returns void because the ASSERT macros leave a function with a plain return. A failure here ends
// only the helper, and the calling test runs on.
void MeetInOneRoom(RoomHarness& h) {
    ASSERT_TRUE(h.ConnectAll());
    h.On(0, [] { Network::CreateRoom("", engine::net::RoomOptions{}); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
    // Each client is in the room before the next one joins, so ids follow the client index: client
    // 1 becomes player 2, the id the tests below look for.
    for (int i = 1; i < h.size(); ++i) {
        h.On(i, [] { Network::JoinRandomRoom(); });
        ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(i); }));
    }
}

// The joined and left interfaces share one signature, so a single override serves both, and a join
// and a leave of player 2 both log "player 2". Only their position in the log tells them apart.
class JoinLeaveLog final : public engine::Behaviour, public IPlayerJoinedHandler, public IPlayerLeftHandler,
                           public IPlayerPropsChangedHandler {
public:
    std::vector<std::string> lines;
    void Handle(const engine::net::Player& p) override { lines.push_back("player " + std::to_string(p.id)); }
    void Handle(const engine::net::Player& p, const engine::net::PropertyMap& props) override {
        lines.push_back("props " + std::to_string(p.id) + " " + std::to_string(props.size()));
    }
};

}  // namespace

TEST(DisconnectOnPause, DisconnectsWhenPausedButNotOnResume) {
    RoomHarness h{1};
    GameObject::Create("Pause").AddComponent<DisconnectOnPause>();
    ASSERT_TRUE(h.ConnectAll());
    h.clients().engine(0).SetApplicationPaused(true);
    EXPECT_EQ(Network::state(), ClientState::Disconnected);
    h.clients().engine(0).SetApplicationPaused(false);
    // Ten frames give a reconnect triggered by the resume time to show itself.
    h.Run(10);
    EXPECT_EQ(Network::state(), ClientState::Disconnected);
}

TEST(DisconnectOnPause, KeepsOfflinePlayWhenPaused) {
    RoomHarness h{1};
    GameObject::Create("Pause").AddComponent<DisconnectOnPause>();
    // Offline play has no server connection to drop, so the same pause must leave it usable.
    Network::SetOfflineMode(true);
    h.clients().engine(0).SetApplicationPaused(true);
    EXPECT_TRUE(Network::offlineMode());
    EXPECT_TRUE(Network::isConnectedAndReady());
}

TEST(LeaveQuorelRoom, LeavesTheRoomWhenTheSceneStarts) {
    RoomHarness h{2};
    MeetInOneRoom(h);
    h.On(1, [] { GameObject::Create("Leave").AddComponent<LeaveQuorelRoom>(); });
    // The component acts when it starts, so a frame has to pass after it is added.
    h.Step();
    EXPECT_FALSE(h.InRoom(1));
    ASSERT_TRUE(h.RunUntil([&] { return h.callbacks(0).Saw("player left 2"); }));
    EXPECT_TRUE(h.On(1, [] { return Network::isConnectedAndReady(); })) << "only the room is left";
}

TEST(QuorelEventDispatcher, HandsJoinsLeavesAndPropertiesToHandlersBelowIt) {
    RoomHarness h{2};
    auto& log = *h.On(0, [] {
        auto& root = GameObject::Create("Match");
        root.AddComponent<QuorelCallbacks>();
        auto& child = GameObject::Create("Handlers", &root.transform());
        auto& handlers = child.AddComponent<JoinLeaveLog>();
        child.SetActive(false);   // inactive handlers are collected too
        root.AddComponent<QuorelEventDispatcher>();
        return &handlers;
    });
    MeetInOneRoom(h);
    h.On(1, [] { Network::SetLocalPlayerProperties({{"k", std::int32_t{1}}}); });
    h.Run(5);
    h.On(1, [] { Network::LeaveRoom(); });
    ASSERT_TRUE(h.RunUntil([&] { return log.lines.size() >= 3; }));
    // The join, then one changed property of player 2, then the leave. Client 0's own join is not
    // reported.
    const std::vector<std::string> expected{"player 2", "props 2 1", "player 2"};
    EXPECT_EQ(log.lines, expected);
}
