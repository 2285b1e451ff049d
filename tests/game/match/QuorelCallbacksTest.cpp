/*
 * Drives the hub's static events through real client and relay traffic, and in one case through a
 * hand-raised event, and checks them by the text lines a recorder writes. The fixture puts two of
 * three clients into one room and keeps the third outside for refused joins and creates. The later
 * tests run a single client with no room: one raises an event directly, and two connect over an
 * in-process network whose server vanishes or never existed. Since events belong to a client,
 * fixture tests reach them inside `h.On(i, ...)`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/net/InProcessNetwork.h"
#include "engine/net/Network.h"
#include "game/match/QuorelCallbacks.h"
#include "server/RelayServer.h"
#include "tests/game/match/HubRecorder.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;
using engine::net::PropertyMap;
using engine::net::RoomOptions;
using torvex::test::HubRecorder;
using torvex::test::RoomHarness;

namespace {

// Every client of the harness holds a hub and a recorder; clients 0 and 1 meet in one room.
class HubInRoom : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < h.size(); ++i)
            h.On(i, [&] {
                auto& go = GameObject::Create("Hub");
                go.AddComponent<QuorelCallbacks>();
                recorders.emplace_back(&go.AddComponent<HubRecorder>());
            });
        // A fatal failure in SetUp makes gtest skip the test body, so tests can rely on both
        // clients being in the room.
        ASSERT_TRUE(h.ConnectAll());
        RoomOptions options;
        options.customProperties = {{"gm", true}};
        options.lobbyProperties = {"gm"};
        h.On(0, [&] { Network::CreateRoom("arena", options); });
        ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
        h.On(1, [] { Network::JoinRandomRoom({{"gm", true}}); });
        // Waits for both sides: client 1 being in the room does not yet mean that client 0 was
        // told. Client 1 appears in the recorded lines as player 2, so "joined 2" is its arrival.
        ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(1) && recorder(0).Saw("joined 2"); }));
    }
    HubRecorder& recorder(int i) { return *recorders.at(i); }

    RoomHarness h{3};
    // Indexed by client, because SetUp's loop appends one recorder per client in order.
    std::vector<engine::Handle<HubRecorder>> recorders;
};

}  // namespace

TEST_F(HubInRoom, ReRaisesRoomNotificationsAsItsEvents) {
    h.On(1, [] { Network::SetLocalPlayerProperties({{"k", std::int32_t{1}}}); });
    h.On(0, [] { Network::SetRoomProperties({{"st", std::int32_t{500}}}); });
    // Each client waits for the other's change: client 0 for player 2's "k", client 1 for the
    // room's "st". Both have then crossed the network.
    ASSERT_TRUE(h.RunUntil([&] { return recorder(0).Saw("props 2 k") && recorder(1).Saw("room st"); }));
    EXPECT_TRUE(recorder(1).Saw("props 2 k")) << "the local player's own change is reported too";

    // The only room carries "gm" = true, so asking for false matches nothing and the random join
    // fails.
    h.On(2, [] { Network::JoinRandomRoom({{"gm", false}}); });
    ASSERT_TRUE(h.RunUntil([&] { return recorder(2).Saw("random join failed"); }));
    h.On(2, [] { Network::CreateRoom("arena", RoomOptions{}); });   // the name is taken
    ASSERT_TRUE(h.RunUntil([&] { return recorder(2).Saw("create failed"); }));

    h.On(1, [] { Network::LeaveRoom(); });
    ASSERT_TRUE(h.RunUntil([&] { return recorder(0).Saw("left 2"); }));
    // Client 2's refused requests and client 1's leaving are no connection failures for client 0.
    EXPECT_FALSE(recorder(0).Saw("failed to connect"));
    EXPECT_FALSE(recorder(0).Saw("failure"));
}

TEST_F(HubInRoom, DestroyedHubDropsEverySubscriberUntilTheyJoinANewHub) {
    // Only the hub component is destroyed. Client 0's recorder stays alive on the same object, so
    // its later silence comes from the lost subscription.
    auto* hub = h.On(0, [] { return engine::Object::FindObjectOfType<QuorelCallbacks>(); });
    auto& other = *h.On(0, [] { return &GameObject::Create("Listener").AddComponent<HubRecorder>(); });
    h.On(0, [&] { engine::Object::DestroyImmediate(hub); });
    h.On(0, [] { EXPECT_FALSE(QuorelCallbacks::PlayerLeft->HasSubscribers()); });

    h.On(1, [] { Network::SetLocalPlayerProperties({{"k", std::int32_t{1}}}); });
    // Something that must not arrive cannot be waited for, so a fixed 20 steps give the change
    // time to reach client 0.
    h.Run(20);
    EXPECT_FALSE(recorder(0).Saw("props 2 k"));
    EXPECT_FALSE(other.Saw("props 2 k"));

    h.On(0, [&] {
        GameObject::Create("NewHub").AddComponent<QuorelCallbacks>();
        other.Subscribe();
    });
    // Uses "d" instead of "k", so a line from the earlier change cannot satisfy the checks below.
    h.On(1, [] { Network::SetLocalPlayerProperties({{"d", std::int32_t{1}}}); });
    // Once `other` has the line, the change has surely reached client 0, so the next check does
    // not pass merely by looking too early.
    ASSERT_TRUE(h.RunUntil([&] { return other.Saw("props 2 d"); }));
    EXPECT_FALSE(recorder(0).Saw("props 2 d")) << "never subscribed again";
}

TEST(QuorelCallbacksEvents, SubscribeThenUnsubscribeLeavesTheEventAsItWas) {
    test::ClientHarness clients{1};
    auto& recorder = GameObject::Create("Listener").AddComponent<HubRecorder>();
    auto& joined = *QuorelCallbacks::PlayerJoined;
    recorder.UnsubscribeJoined();
    recorder.UnsubscribeJoined();   // more often than subscribed: no change
    EXPECT_FALSE(joined.HasSubscribers());

    recorder.Subscribe();
    recorder.UnsubscribeJoined();
    EXPECT_FALSE(joined.HasSubscribers());

    recorder.Subscribe();
    recorder.Subscribe();   // twice: runs twice
    // Raised by hand with a made-up player. The count was back at zero before the two
    // subscriptions, so exactly two "joined 7" lines must appear.
    engine::net::Player seven;
    seven.id = 7;
    joined.Raise(seven);
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "joined 7"), 2);
}

TEST(QuorelCallbacksEvents, LostConnectionRaisesFailureThenFailureWithCause) {
    test::ClientHarness clients{1};
    engine::net::InProcessNetwork network;
    auto serverTransport = network.CreateServer();
    auto server = std::make_unique<engine::net::server::RelayServer>(*serverTransport);
    auto& go = GameObject::Create("Hub");
    go.AddComponent<QuorelCallbacks>();
    auto& recorder = go.AddComponent<HubRecorder>();
    Network::settings().transportFactory = [&] { return network.CreateClient(); };
    Network::Connect("1.0");
    // Each pass steps the client, moves the network and then lets the server work. The loop ends
    // as soon as the lobby is reached, at most 20 passes later.
    for (int i = 0; i < 20 && !Network::insideLobby(); ++i) {
        clients.Step();
        network.Advance(test::kFrame);
        server->Service(i * test::kFrame);
    }
    ASSERT_TRUE(Network::insideLobby());

    // The server was built on a reference to the transport, so it must go first.
    server.reset();
    serverTransport.reset();   // the server goes away: the established connection ends
    for (int i = 0; i < 5; ++i) {
        network.Advance(test::kFrame);
        clients.Step();
    }
    // Comparing the whole list also proves the order and that nothing else was recorded, neither
    // while connecting nor as a "failed to connect".
    const std::vector<std::string> expected{"failure", "failure cause 1041"};
    EXPECT_EQ(recorder.lines, expected);
}

TEST(QuorelCallbacksEvents, ConnectingToNoServerRaisesFailedToConnectOnly) {
    test::ClientHarness clients{1};
    engine::net::InProcessNetwork network;   // no server end: nothing answers
    auto& go = GameObject::Create("Hub");
    go.AddComponent<QuorelCallbacks>();
    auto& recorder = go.AddComponent<HubRecorder>();
    Network::settings().transportFactory = [&] { return network.CreateClient(); };
    Network::Connect("1.0");
    for (int i = 0; i < 5; ++i) {
        network.Advance(test::kFrame);
        clients.Step();
    }
    // The counterpart of the lost connection: no link ever stood, so neither of the two "failure"
    // lines may appear beside this one.
    const std::vector<std::string> expected{"failed to connect"};
    EXPECT_EQ(recorder.lines, expected);
}
