/*
 * Checks how the networking layer handles remote calls it must refuse and a connection attempt
 * that nothing answers. The first test puts a harnessed client and a raw client in one room; the
 * raw one encodes its own messages, so its calls skip the sender's checks and meet the receiver's.
 * The second test steps the client and the network by hand until the attempt fails.
 */
#include <gtest/gtest.h>

#include "engine/net/MessageCodec.h"
#include "engine/net/Network.h"
#include "tests/engine/net/NetTestObjects.h"
#include "tests/support/RoomHarness.h"

using namespace engine;
using namespace engine::net;
using torvex::test::RoomHarness;
using torvex::test::sNetLog;

TEST(RemoteCallChecks, UnregisteredNamesAndWrongArgumentTypesAreRefusedAndDropped) {
    torvex::test::RegisterNetTestObjects();
    RoomHarness h(1);
    ASSERT_TRUE(h.ConnectAll());
    h.On(0, [] { Network::CreateRoom("arena", RoomOptions{}); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
    h.On(0, [] {
        auto* view = Network::Instantiate("probe", Vector3::zero, Quaternion::identity)->GetComponent<NetworkView>();
        EXPECT_FALSE(view->Rpc("RpcNope", RpcTarget::All));                      // the sender refuses
        EXPECT_FALSE(view->Rpc("RpcNote", RpcTarget::All, std::string("seven")));
    });

    // A hand-made client in the same room sends what an honest client would not.
    auto raw = h.network().CreateClient();
    raw->Connect("", 0);
    h.Run(3);
    raw->Send(MessageCodec::Encode(protocol::Hello{protocol::kProtocolVersion, "1.0", "raw", {}}), Channel::Reliable);
    h.Run(3);
    raw->Send(MessageCodec::Encode(protocol::JoinRoom{"arena", {}}), Channel::Reliable);
    h.Run(3);
    const auto call = [&](std::string name, PropertyArray args) {
        // 1001 is the view of client 0's probe, so a refused call fails on its name or arguments
        // and not for want of a target.
        raw->Send(MessageCodec::Encode(protocol::Rpc{1001, std::move(name), RpcTarget::Others, std::move(args), 0, 0}),
                  Channel::Reliable);
    };
    call("RpcNope", {});
    call("RpcNote", {std::string("seven")});
    call("RpcNote", {std::int32_t{7}, std::int32_t{8}});
    // The one valid call: it shows that the route works, so the other three were dropped for their
    // content.
    call("RpcNote", {std::int32_t{7}});
    raw->Send(std::vector<std::uint8_t>{protocol::Rpc::kType, 1, 2}, Channel::Reliable);   // malformed: the server drops it
    h.Run(10);
    // The unknown name, the string and the surplus argument make three; the sender's own two
    // refusals above are not counted here.
    EXPECT_EQ(h.On(0, [] { return Network::stats().rejectedDropped; }), 3u);
    EXPECT_EQ(h.On(0, [] { return *sNetLog; }), (std::vector<std::string>{"made 1001", "call 7 from 2"}));
    EXPECT_EQ(h.server().stats().malformed, 1u);
}

TEST(Connection, FailsWithACauseWhenNoServerAnswers) {
    engine::net::InProcessNetwork nowhere;   // no server end
    torvex::test::ClientHarness clients(1);
    torvex::test::RecordingCallbacks callbacks;
    clients.On(0, [&] {
        // The factory must be in place before Connect, which asks for a transport. It captures
        // `nowhere` by reference, so that object is declared first and outlives the clients.
        Network::settings().transportFactory = [&] { return nowhere.CreateClient(); };
        Network::SetCallbackTarget(&callbacks);
        Network::Connect("1.0");
        EXPECT_EQ(Network::state(), ClientState::Connecting);
    });
    for (int i = 0; i < 5; ++i) {
        clients.Step();
        nowhere.Advance(1.0 / 60.0);
    }
    EXPECT_TRUE(callbacks.Saw("connect failed"));
    EXPECT_EQ(callbacks.lastCause, DisconnectCause::ConnectFailed);
    EXPECT_EQ(clients.On(0, [] { return Network::state(); }), ClientState::Disconnected);
}
