#include <gtest/gtest.h>

#include <vector>

#include "engine/net/EnetClientTransport.h"
#include "engine/net/EnetServerTransport.h"
#include "engine/net/MessageBatch.h"

using namespace engine::net;

namespace {
using Bytes = std::vector<std::uint8_t>;

// One server and one client over ENet on loopback, pumped in turn until a condition holds.
struct EnetPair {
    EnetServerTransport server{"127.0.0.1", 0, 4};
    EnetClientTransport client;
    int serverPeer = 0;
    bool clientConnected = false;
    std::vector<Bytes> atServer, atClient;

    void Pump() {
        TransportEvent e;
        while (server.Poll(e)) {
            if (e.kind == TransportEvent::Kind::Connected) serverPeer = e.peer;
            else if (e.kind == TransportEvent::Kind::Received) atServer.push_back(e.bytes);
        }
        server.Flush();
        while (client.Poll(e)) {
            if (e.kind == TransportEvent::Kind::Connected) clientConnected = true;
            else if (e.kind == TransportEvent::Kind::Received) atClient.push_back(e.bytes);
        }
        client.Flush();
        server.Wait(1);
    }
    template <class Done>
    bool PumpUntil(Done&& done) {
        for (int i = 0; i < 5000 && !done(); ++i) Pump();
        return done();
    }
};
}  // namespace

TEST(EnetTransports, BatchedTrafficArrivesWholeAndInOrderBothWays) {
    EnetPair pair;
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.server.port()));
    ASSERT_TRUE(pair.PumpUntil([&] { return pair.serverPeer != 0 && pair.clientConnected; }));

    // Many small messages of one pass, one too big to share a datagram among them.
    std::vector<Bytes> sent;
    for (int i = 0; i < 300; ++i) {
        const std::size_t size = i == 150 ? 3 * MessageBatch::kTargetBytes : 10 + i % 50;
        sent.emplace_back(size, static_cast<std::uint8_t>(i));
    }
    for (const Bytes& m : sent) pair.client.Send(m, Channel::Reliable);
    for (const Bytes& m : sent) pair.server.Send(pair.serverPeer, m, Channel::Reliable);
    ASSERT_TRUE(pair.PumpUntil([&] { return pair.atServer.size() >= sent.size() && pair.atClient.size() >= sent.size(); }));

    EXPECT_EQ(pair.atServer, sent);
    EXPECT_EQ(pair.atClient, sent);
    EXPECT_LT(pair.server.datagramsSent(), sent.size() / 4) << "a pass's messages share datagrams";
}
