// The client library's side of a move to another host of the server, against a hand-made server end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/net/InProcessNetwork.h"
#include "engine/net/MessageCodec.h"
#include "engine/net/Network.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using namespace engine::net;
using torvex::test::ClientHarness;

namespace {

// One client and a server end that answers by hand; everything the client sends is decoded into `got`.
struct HandServer {
    // Declared before `server`, whose initializer calls `network.CreateServer()`: members are
    // built in declaration order and destroyed in reverse, so the network outlives the server end.
    InProcessNetwork network;
    std::unique_ptr<ServerTransport> server = network.CreateServer();
    ClientHarness client;
    std::vector<protocol::Message> got;
    int peer = 0, connections = 0;

    HandServer() {
        client.On(0, [&] {
            // Set before `Connect` so that the factory is in place when the client connects. It
            // captures `this`, so a HandServer must stay where it was built.
            Network::settings().transportFactory = [this] { return network.CreateClient(); };
            Network::Connect("1.0");
        });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            client.Step();
            network.Advance(1.0 / 60.0);
            TransportEvent e;
            while (server->Poll(e)) {
                if (e.kind == TransportEvent::Kind::Connected) {
                    // Overwritten by each new connection, so after a move `Answer` speaks to the
                    // newest one.
                    peer = e.peer;
                    ++connections;
                } else if (e.kind == TransportEvent::Kind::Received) {
                    got.push_back(*MessageCodec::Decode(e.bytes));
                }
            }
            server->Flush();
        }
    }
    // Sends without flushing; the flush comes at the end of a frame in `Run`, so a test calls
    // `Run` after an answer.
    void Answer(const protocol::Message& m) { server->Send(peer, MessageCodec::Encode(m), Channel::Reliable); }
    template <class M>
    const M* Last() const {
        // Searches from the newest message back. The pointer leads into `got`, so it holds only
        // until a later `Run` adds to that vector.
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (auto* m = std::get_if<M>(&*it)) return m;
        return nullptr;
    }
};

}  // namespace

TEST(HostMoveClient, GreetsTheNewHostWithTheTicketAndStaysConnectedInTheGamesEyes) {
    HandServer s;
    s.Run(3);
    s.Answer(protocol::Welcome{"eu", 1, 0});
    s.Run(3);
    ASSERT_TRUE(s.client.On(0, [] { return Network::insideLobby(); }));
    s.client.On(0, [] { return Network::JoinRoom("far"); });
    s.Run(6);
    ASSERT_TRUE(s.Last<protocol::JoinRoom>());
    // The 77 must come back as the ticket of the next Hello. The same server end plays both hosts,
    // so the move shows as `connections` going from 1 to 2.
    s.Answer(protocol::MoveToHost{27851, 77});
    s.Run(6);
    EXPECT_EQ(s.connections, 2) << "a new connection, to the host it was sent to";
    const auto* hello = s.Last<protocol::Hello>();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->ticket, 77u);
    // Checked before the second Welcome: halfway through the move the game still sees a ready
    // client, though one in no room.
    EXPECT_TRUE(s.client.On(0, [] { return Network::isConnectedAndReady() && !Network::inRoom(); }));
    s.Answer(protocol::Welcome{"eu", 1, 0});
    s.Run(3);
    EXPECT_TRUE(s.client.On(0, [] { return Network::isConnectedAndReady(); }));
}

TEST(HostMoveClient, AMoveThatAnswersNoRequestIsDroppedAndCounted) {
    HandServer s;
    s.Run(3);
    s.Answer(protocol::Welcome{"eu", 1, 0});
    s.Run(3);
    // The same message as in the test above, but with no JoinRoom before it: the client keeps its
    // one connection, stays in the lobby and counts one drop.
    s.Answer(protocol::MoveToHost{27851, 77});
    s.Run(6);
    EXPECT_EQ(s.connections, 1);
    EXPECT_EQ(s.client.On(0, [] { return Network::stats().rejectedDropped; }), 1u);
    EXPECT_TRUE(s.client.On(0, [] { return Network::insideLobby(); }));
}
