/*
 * Checks what the connector does at the moment of the call and how long its routine then waits for
 * the lobby. Whether it still waits is read from outside, by asking if the hub's connect-failure
 * event has a subscriber. The tests end the wait in different ways: lobby reached, time run out,
 * connection refused, already connected, or offline. Transports are swapped through the network
 * settings before connecting, to get a server that stays silent or one that is not there.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/QuorelConnector.h"
#include "tests/support/RoomHarness.h"
#include "tests/support/SilentTransport.h"

using namespace torvex;
using engine::GameObject;
using engine::net::ClientState;
using engine::net::Network;
using torvex::test::RoomHarness;

namespace {

using torvex::test::SilentTransport;

// A client with the hub and a connector on one object, in a harness of `clients`.
class Connecting : public ::testing::Test {
protected:
    void SetUp() override {
        // The hub is added before the connector, whose routine subscribes to the hub's event.
        h.On(0, [&] {
            auto& go = GameObject::Create("Match");
            go.AddComponent<QuorelCallbacks>();
            connector = &go.AddComponent<QuorelConnector>();
        });
    }
    // The routine watches for connect failures while it waits, and only then.
    bool Waiting() { return h.On(0, [] { return QuorelCallbacks::FailedToConnectToQuorel->HasSubscribers(); }); }

    RoomHarness h{1};
    engine::Handle<QuorelConnector> connector;
};

}  // namespace

TEST_F(Connecting, ClearsPropertiesSetsRatesAndConnectsWithTheNetcodeVersion) {
    // Everything here runs inside one call with no step between, so it shows that clearing, rates
    // and the connection request take effect before ConnectToQuorel returns.
    h.On(0, [&] {
        Network::SetLocalPlayerProperties({{"k", std::int32_t{3}}, {"T", std::uint8_t{1}}});
        connector->ConnectToQuorel();
        EXPECT_TRUE(Network::localPlayer().customProperties.empty());
        EXPECT_EQ(Network::sendRate(), 6.f);
        EXPECT_EQ(Network::streamRate(), 6.f);
        EXPECT_EQ(Network::state(), ClientState::Connecting);
        EXPECT_EQ(Network::gameVersion(), "1.0") << "the build's 1.0.3 cut before its last dot";
    });
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(h.RunUntil([&] { return h.On(0, [] { return Network::insideLobby(); }); }));
    // One more step lets the waiting routine run again and notice the lobby.
    h.Step();
    EXPECT_FALSE(Waiting()) << "the wait ends once the client is in the lobby";
}

TEST_F(Connecting, GivesUpSilentlyAfterThirtySeconds) {
    h.On(0, [&] {
        Network::settings().transportFactory = [] { return std::make_unique<SilentTransport>(); };
        connector->ConnectToQuorel();
    });
    // 290 steps of 0.1 s make 29 s, just inside the limit; the 15 steps after the check bring it
    // to 30.5 s, just past it.
    h.Run(29 * 10, 0.1f);
    EXPECT_TRUE(Waiting());
    h.Run(15, 0.1f);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(h.On(0, [] { return Network::state(); }), ClientState::Connecting) << "the connection is left as it is";
}

TEST_F(Connecting, StopsWaitingWhenTheConnectionFails) {
    // Unlike the silent transport, which leaves the client in Connecting, a network without a
    // server end makes the attempt fail, and the state becomes Disconnected.
    engine::net::InProcessNetwork nowhere;   // no server end
    h.On(0, [&] {
        Network::settings().transportFactory = [&] { return nowhere.CreateClient(); };
        connector->ConnectToQuorel();
    });
    for (int i = 0; i < 3; ++i) {
        // The network moves before the client steps, so the step can already see what the network
        // brought.
        nowhere.Advance(test::kFrame);
        h.Step();
    }
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(h.On(0, [] { return Network::state(); }), ClientState::Disconnected);
}

TEST_F(Connecting, RestartingReplacesTheRunningAttempt) {
    h.On(0, [&] {
        Network::settings().transportFactory = [] { return std::make_unique<SilentTransport>(); };
        connector->ConnectToQuorel();
    });
    // The first attempt gets 20 s. After the restart, 15 s more make 35 s since the first start
    // but 15 s since the second, so the wait must still run; another 16 s make 31 s and end it.
    h.Run(20 * 10, 0.1f);
    h.On(0, [&] {
        connector->ConnectToQuorel();
        // A count of one shows that the replaced routine gave up its subscription; a leftover one
        // would make it two.
        EXPECT_EQ(QuorelCallbacks::FailedToConnectToQuorel->SubscriberCount(), 1u);
    });
    h.Run(15 * 10, 0.1f);
    EXPECT_TRUE(Waiting()) << "thirty seconds count from the latest start";
    h.Run(16 * 10, 0.1f);
    EXPECT_FALSE(Waiting());
}

TEST_F(Connecting, WhenAlreadyConnectedOnlyClearsAndSetsRates) {
    ASSERT_TRUE(h.ConnectAll());
    h.On(0, [&] {
        // Moves the rate away from 6 first, so the check below proves that the call set it.
        Network::SetSendRate(20.f);
        Network::SetLocalPlayerProperties({{"k", std::int32_t{3}}});
        connector->ConnectToQuorel();
        EXPECT_TRUE(Network::localPlayer().customProperties.empty());
        EXPECT_EQ(Network::sendRate(), 6.f);
        EXPECT_FALSE(QuorelCallbacks::FailedToConnectToQuorel->HasSubscribers()) << "ended at once";
    });
}

TEST_F(Connecting, InOfflineModeEndsWithoutConnecting) {
    h.On(0, [&] {
        Network::SetOfflineMode(true);
        Network::SetLocalPlayerProperties({{"k", std::int32_t{3}}});
        connector->ConnectToQuorel();
        EXPECT_TRUE(Network::localPlayer().customProperties.empty());
        EXPECT_EQ(Network::streamRate(), 6.f);
        EXPECT_FALSE(QuorelCallbacks::FailedToConnectToQuorel->HasSubscribers());
        EXPECT_TRUE(Network::offlineMode());
    });
    // The server's own count confirms that the call opened no connection behind the offline mode.
    EXPECT_EQ(h.server().clientCount(), 0);
}
