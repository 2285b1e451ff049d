#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/ClientState.h"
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

TEST(EnetTransports, OnePassTakesEverythingWaitingBeyondWhatEnetReadsAtATime) {
    // 30 clients with 10 messages each, too big to share a datagram: 300 datagrams wait in the server's
    // socket, more than ENet takes from it in one call.
    constexpr int kClients = 30, kEach = 10;
    EnetServerTransport server{"127.0.0.1", 0, kClients + 2};
    std::vector<std::unique_ptr<EnetClientTransport>> clients;
    int connected = 0, welcomed = 0;
    TransportEvent e;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<EnetClientTransport>());
        ASSERT_TRUE(clients.back()->Connect("127.0.0.1", server.port()));
    }
    for (int round = 0; round < 5000 && (connected < kClients || welcomed < kClients); ++round) {
        while (server.Poll(e)) connected += e.kind == TransportEvent::Kind::Connected;
        server.Flush();
        for (auto& c : clients) {
            while (c->Poll(e)) welcomed += e.kind == TransportEvent::Kind::Connected;
            c->Flush();
        }
        server.Wait(1);
    }
    ASSERT_EQ(connected, kClients);
    ASSERT_EQ(welcomed, kClients);

    std::map<int, std::vector<Bytes>> sent, got;
    for (int i = 0; i < kClients; ++i) {
        for (int k = 0; k < kEach; ++k) {
            Bytes m(MessageBatch::kTargetBytes - 100, static_cast<std::uint8_t>(i * kEach + k));
            clients[i]->Send(m, Channel::Reliable);
            sent[i].push_back(m);
        }
        clients[i]->Flush();
    }
    server.Wait(50);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));   // loopback delivery, not a measurement

    std::size_t inOnePass = 0;
    while (server.Poll(e))
        if (e.kind == TransportEvent::Kind::Received) {
            got[e.peer].push_back(e.bytes);
            ++inOnePass;
        }
    server.Flush();
    EXPECT_EQ(inOnePass, static_cast<std::size_t>(kClients * kEach));
    ASSERT_EQ(got.size(), sent.size());
    // Peers are numbered from 1 in the order they connected; compare each client's messages as a set of
    // runs: every client's arrive whole and in order.
    std::vector<std::vector<Bytes>> sentRuns, gotRuns;
    for (auto& [peer, list] : sent) sentRuns.push_back(list);
    for (auto& [peer, list] : got) gotRuns.push_back(list);
    std::sort(sentRuns.begin(), sentRuns.end());
    std::sort(gotRuns.begin(), gotRuns.end());
    EXPECT_EQ(gotRuns, sentRuns);
}

TEST(EnetTransports, UnreliableTrafficIsNotThinnedWhenTheServersPassesSpreadOut) {
    // A server that passes every 4 ms for 10 s and then, busier, every 32: the round trips both ends
    // measure grow well past the calm ones. ENet's packet throttle takes an epoch's (5 s) shortest round
    // trip as the norm for the next, reads the longer ones as congestion and would drop unreliable packets
    // on both ends; nothing may be lost on loopback. (The test runs about 14 s: ENet's epochs are fixed.)
    EnetPair pair;
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.server.port()));
    ASSERT_TRUE(pair.PumpUntil([&] { return pair.serverPeer != 0 && pair.clientConnected; }));
    pair.atServer.clear();
    pair.atClient.clear();

    std::uint32_t toServer = 0, toClient = 0;
    auto message = [](std::uint32_t n, std::uint8_t kind) {
        return Bytes{kind, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                     static_cast<std::uint8_t>(n >> 16)};
    };
    TransportEvent e;
    const auto start = std::chrono::steady_clock::now();
    const auto busy = start + std::chrono::milliseconds(10500), until = start + std::chrono::milliseconds(13500);
    for (int round = 0;; ++round) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) break;
        pair.client.Send(message(toServer, 1), Channel::Reliable);
        pair.client.Send(message(toServer++, 2), Channel::Unreliable);
        if (round % (now < busy ? 4 : 32) == 0) {   // the server's pass
            while (pair.server.Poll(e))
                if (e.kind == TransportEvent::Kind::Received) pair.atServer.push_back(e.bytes);
            pair.server.Send(pair.serverPeer, message(toClient, 1), Channel::Reliable);
            pair.server.Send(pair.serverPeer, message(toClient++, 2), Channel::Unreliable);
            pair.server.Flush();
        }
        while (pair.client.Poll(e))
            if (e.kind == TransportEvent::Kind::Received) pair.atClient.push_back(e.bytes);
        pair.client.Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto unreliable = [](const std::vector<Bytes>& got) {
        return static_cast<std::uint32_t>(
            std::count_if(got.begin(), got.end(), [](const Bytes& b) { return b[0] == 2; }));
    };
    pair.PumpUntil([&] { return unreliable(pair.atServer) == toServer && unreliable(pair.atClient) == toClient; });
    EXPECT_EQ(unreliable(pair.atServer), toServer);
    EXPECT_EQ(unreliable(pair.atClient), toClient);
}

TEST(EnetTransports, ADatagramTooLargeForEnetIsDroppedAndThePassReadsOn) {
    // Anyone can send the server's port anything: a datagram larger than ENet ever sends ahead of a
    // client's message in the socket. Dropped, it must not end the pass before the message.
    EnetPair pair;
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.server.port()));
    ASSERT_TRUE(pair.PumpUntil([&] { return pair.serverPeer != 0 && pair.clientConnected; }));
    pair.atServer.clear();

    const int raw = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(raw, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(pair.server.port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const Bytes junk(6000, 0x5a);
    ASSERT_EQ(sendto(raw, junk.data(), junk.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(junk.size()));
    close(raw);
    const Bytes message{1, 2, 3};
    pair.client.Send(message, Channel::Reliable);
    pair.client.Flush();
    pair.server.Wait(50);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));   // loopback delivery, not a measurement

    TransportEvent e;
    while (pair.server.Poll(e))
        if (e.kind == TransportEvent::Kind::Received) pair.atServer.push_back(e.bytes);
    pair.server.Flush();
    EXPECT_EQ(pair.atServer, std::vector<Bytes>{message}) << "read in the same pass as the junk before it";
}

TEST(EnetTransports, AServerThatClosesTellsItsClientsAtOnce) {
    // What the server sends is queued and handed to the system in batches; its farewell must still go
    // out when it closes, or its clients would only find out by timing out.
    auto server = std::make_unique<EnetServerTransport>("127.0.0.1", 0, 4);
    EnetClientTransport client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server->port()));
    bool connected = false, accepted = false, disconnected = false;
    int cause = 0;
    auto pumpClient = [&] {
        TransportEvent e;
        while (client.Poll(e)) {
            if (e.kind == TransportEvent::Kind::Connected) connected = true;
            if (e.kind == TransportEvent::Kind::Disconnected) {
                disconnected = true;
                cause = e.cause;
            }
        }
        client.Flush();
    };
    for (int i = 0; i < 5000 && !(connected && accepted); ++i) {
        TransportEvent e;
        while (server->Poll(e)) accepted |= e.kind == TransportEvent::Kind::Connected;
        server->Flush();
        pumpClient();
        server->Wait(1);
    }
    ASSERT_TRUE(connected && accepted);
    server.reset();
    for (int i = 0; i < 2000 && !disconnected; ++i) {
        pumpClient();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(disconnected);
    EXPECT_EQ(cause, DisconnectCause::ServerDisconnect);
}

TEST(EnetTransports, OnePassToMoreClientsThanOneSystemCallTakesReachesEveryOne) {
    // The server's datagrams of a pass go to the system in batches of a few dozen: a pass that owes more
    // clients than that must still reach each of them, whole.
    constexpr int kClients = 80;
    EnetServerTransport server{"127.0.0.1", 0, kClients + 2};
    std::vector<std::unique_ptr<EnetClientTransport>> clients;
    std::vector<int> peers;
    int welcomed = 0;
    TransportEvent e;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<EnetClientTransport>());
        ASSERT_TRUE(clients.back()->Connect("127.0.0.1", server.port()));
    }
    for (int round = 0; round < 5000 && (static_cast<int>(peers.size()) < kClients || welcomed < kClients); ++round) {
        while (server.Poll(e))
            if (e.kind == TransportEvent::Kind::Connected) peers.push_back(e.peer);
        server.Flush();
        for (auto& c : clients) {
            while (c->Poll(e)) welcomed += e.kind == TransportEvent::Kind::Connected;
            c->Flush();
        }
        server.Wait(1);
    }
    ASSERT_EQ(static_cast<int>(peers.size()), kClients);
    ASSERT_EQ(welcomed, kClients);

    for (std::size_t i = 0; i < peers.size(); ++i)
        server.Send(peers[i], Bytes(40 + i, static_cast<std::uint8_t>(i)), i % 2 ? Channel::Unreliable : Channel::Reliable);
    const std::uint64_t before = server.datagramsSent();
    server.Flush();
    EXPECT_GE(server.datagramsSent() - before, static_cast<std::uint64_t>(kClients)) << "one datagram a client";

    std::vector<std::size_t> sizes;
    for (int round = 0; round < 5000 && static_cast<int>(sizes.size()) < kClients; ++round) {
        for (auto& c : clients) {
            while (c->Poll(e))
                if (e.kind == TransportEvent::Kind::Received) sizes.push_back(e.bytes.size());
            c->Flush();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::sort(sizes.begin(), sizes.end());
    std::vector<std::size_t> expected;
    for (int i = 0; i < kClients; ++i) expected.push_back(40 + static_cast<std::size_t>(i));
    EXPECT_EQ(sizes, expected);
}
