#include <gtest/gtest.h>

#include "engine/net/ClientState.h"
#include "engine/net/InProcessNetwork.h"
#include "engine/net/MessageCodec.h"
#include "server/RelayServer.h"

using namespace engine::net;
using namespace engine::net::protocol;
using engine::net::server::RelayServer;
using engine::net::server::ServerOptions;

namespace {

// A client that speaks the protocol by hand, so a test can send what no honest client would.
struct RawClient {
    std::unique_ptr<ClientTransport> transport;
    std::vector<Message> inbox;
    bool disconnected = false;
    int cause = 0;

    void SendMessage(const Message& m, Channel channel = Channel::Reliable) { transport->Send(MessageCodec::Encode(m), channel); }
    void SendBytes(const std::vector<std::uint8_t>& bytes) { transport->Send(bytes, Channel::Reliable); }
    void Pump() {
        TransportEvent e;
        while (transport->Poll(e)) {
            if (e.kind == TransportEvent::Kind::Disconnected) {
                disconnected = true;
                cause = e.cause;
            } else if (e.kind == TransportEvent::Kind::Received) {
                inbox.push_back(*MessageCodec::Decode(e.bytes));
            }
        }
    }
    template <class M>
    std::vector<M> Received() const {
        std::vector<M> out;
        for (const auto& m : inbox)
            if (auto* x = std::get_if<M>(&m)) out.push_back(*x);
        return out;
    }
};

class RelayServerTest : public ::testing::Test {
protected:
    explicit RelayServerTest(ServerOptions options = {})
        : transport_(network_.CreateServer()), server_(*transport_, options) {
        server_.SetLog([this](std::string_view line) { log_.emplace_back(line); });
    }

    RawClient& Connect() {
        clients_.push_back(std::make_unique<RawClient>());
        RawClient& c = *clients_.back();
        c.transport = network_.CreateClient();
        c.transport->Connect("", 0);
        Run(3);
        c.SendMessage(Hello{kProtocolVersion, "1.0", "raw", {}});
        Run(3);
        return c;
    }
    // Two clients in one room: players 1 and 2.
    void MeetInRoom(RawClient& a, RawClient& b) {
        a.SendMessage(CreateRoom{"arena", 0, true, true, {{"k", std::int32_t{0}}}, {}, {}});
        Run(3);
        b.SendMessage(JoinRoom{"arena", {}});
        Run(3);
        ASSERT_EQ(a.Received<JoinedRoom>().size(), 1u);
        ASSERT_EQ(b.Received<JoinedRoom>().size(), 1u);
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            network_.Advance(1.0 / 60.0);
            now_ += 1.0 / 60.0;
            server_.Service(now_);
            for (auto& c : clients_) c->Pump();
        }
    }

    InProcessNetwork network_;
    std::unique_ptr<ServerTransport> transport_;
    RelayServer server_;
    std::vector<std::unique_ptr<RawClient>> clients_;
    std::vector<std::string> log_;
    double now_ = 0.0;
};

}  // namespace

TEST_F(RelayServerTest, StampsTheSenderAndRejectsAForgedOne) {
    RawClient& a = Connect();
    RawClient& b = Connect();
    MeetInRoom(a, b);
    RaiseEvent forged;
    forged.code = 1;
    forged.sender = 2;   // player 1 pretends to be player 2
    a.SendMessage(forged);
    RaiseEvent honest;
    honest.code = 2;
    a.SendMessage(honest);
    Run(3);
    auto events = b.Received<RaiseEvent>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 2);
    EXPECT_EQ(events[0].sender, 1);
    EXPECT_EQ(server_.stats().rejected, 1u);
    EXPECT_FALSE(log_.empty());
}

TEST_F(RelayServerTest, RejectsEveryForbiddenWrite) {
    RawClient& a = Connect();
    RawClient& b = Connect();
    MeetInRoom(a, b);
    const std::vector<std::pair<const char*, Message>> forbidden = {
        {"another player's properties", SetProperties{2, {{"k", std::int32_t{1}}}, std::nullopt, 0}},
        {"a view id of another player's range", Instantiate{2001, "probe", {}, {}, 0, {}, false, 0, 0, 0}},
        {"a destroy of another player's object", Destroy{2001, 0}},
        {"a stream of an object it does not own", StreamState{2001, 0, 0, {}, 0}},
        {"an event with a reserved code", RaiseEvent{250, {}, EventReceivers::All, {}, 0, EventCaching::DoNotCache, 0}},
        {"a call without a name", Rpc{1, "", RpcTarget::All, {}, 0, 0}},
        {"a server message", Welcome{"xx", 1, 1}},
    };
    b.SendMessage(Instantiate{2001, "probe", {}, {}, 0, {}, false, 0, 0, 0});
    Run(3);
    const auto before = a.inbox.size();
    for (const auto& [what, message] : forbidden) a.SendMessage(message);
    Run(3);
    EXPECT_EQ(server_.stats().rejected, forbidden.size());
    EXPECT_EQ(b.inbox.size(), 2u);   // its Welcome and JoinedRoom: nothing of player 1
    EXPECT_EQ(a.inbox.size(), before);
    EXPECT_TRUE(server_.FindRoom("1.0", "arena")->members.at(2).properties.empty());
}

TEST_F(RelayServerTest, DropsAndCountsMalformedBytesAndKeepsServing) {
    RawClient& a = Connect();
    RawClient& b = Connect();
    MeetInRoom(a, b);
    a.SendBytes({});
    a.SendBytes({0xff, 0x00});
    a.SendBytes({RaiseEvent::kType, 1, 13, 0xff, 0xff, 0xff, 0xff, 0x0f});
    RaiseEvent fine;
    fine.code = 4;
    a.SendMessage(fine);
    Run(3);
    EXPECT_EQ(server_.stats().malformed, 3u);
    EXPECT_EQ(b.Received<RaiseEvent>().size(), 1u);
    EXPECT_FALSE(a.disconnected);
}

TEST_F(RelayServerTest, DisconnectsAClientThatKeepsFlooding) {
    RawClient& a = Connect();
    Ping ping;
    for (int i = 0; i < 2000; ++i) a.SendMessage(ping);
    Run(3);
    EXPECT_GT(server_.stats().rateLimited, 0u);
    EXPECT_TRUE(a.disconnected);
    EXPECT_EQ(a.cause, DisconnectCause::RateLimited);
    EXPECT_EQ(server_.clientCount(), 0);
}

class FullRelayServerTest : public RelayServerTest {
protected:
    static ServerOptions Small() {
        ServerOptions o;
        o.maxClients = 1;
        return o;
    }
    FullRelayServerTest() : RelayServerTest(Small()) {}
};

TEST_F(FullRelayServerTest, TurnsAwayClientsBeyondItsLimitAsServiceFull) {
    RawClient& a = Connect();
    RawClient& b = Connect();
    EXPECT_EQ(a.Received<Welcome>().size(), 1u);
    EXPECT_TRUE(b.disconnected);
    EXPECT_EQ(b.cause, DisconnectCause::ServiceFull);
}
