/*
 * Runs a RelayServer over the in-process network in simulated time, with clients that encode their
 * own messages and can therefore send forged, malformed or excessive ones. Connect adds a client
 * and says Hello, MeetInRoom puts two of them in one room, and Run moves network, server and
 * inboxes forward frame by frame. Nothing is received unless Run is called, so a test sends, runs,
 * then looks at inboxes and server counters. The ServerRoom tests at the end need no server and
 * check the tick arithmetic by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>


#include "engine/net/ClientState.h"
#include "engine/net/InProcessNetwork.h"
#include "engine/net/MessageCodec.h"
#include "server/RelayServer.h"

using namespace engine::net;
using namespace engine::net::protocol;
using engine::net::server::RelayServer;
using engine::net::server::ServerOptions;

namespace {

// Frames of 1/60 s that always hold one of a room's relay ticks and the delivery after it.
const double kRelayTick = 1.0 / ServerOptions{}.relayTicksPerSecond;
// At six ticks a second a tick spans about ten frames, so with the two extra ones this comes to
// about twelve.
const int kRelayFrames = static_cast<int>(kRelayTick * 60.0) + 2;

// A client that speaks the protocol by hand, so a test can send what no honest client would.
struct RawClient {
    std::unique_ptr<ClientTransport> transport;
    std::vector<Message> inbox;
    std::vector<double> arrivals;   // the server time of each inbox entry's arrival
    double now = 0.0;
    bool disconnected = false;
    int cause = 0;

    void SendMessage(const Message& m, Channel channel = Channel::Reliable) { transport->Send(MessageCodec::Encode(m), channel); }
    void SendBytes(const std::vector<std::uint8_t>& bytes) { transport->Send(bytes, Channel::Reliable); }
    // Empties the transport's queue. inbox and arrivals grow together, so index i in both means
    // the same message.
    void Pump() {
        TransportEvent e;
        while (transport->Poll(e)) {
            if (e.kind == TransportEvent::Kind::Disconnected) {
                disconnected = true;
                cause = e.cause;
            } else if (e.kind == TransportEvent::Kind::Received) {
                inbox.push_back(*MessageCodec::Decode(e.bytes));
                arrivals.push_back(now);
            }
        }
    }
    // Copies out the messages of type M in order of arrival. The inbox keeps them, so a count
    // covers everything since the client connected.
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

    // The reference stays valid when more clients connect, because clients_ holds pointers and its
    // growth moves only those. It is returned even if the server turned the client away, which a
    // test sees in disconnected and cause.
    RawClient& Connect() {
        clients_.push_back(std::make_unique<RawClient>());
        RawClient& c = *clients_.back();
        c.transport = network_.CreateClient();
        c.transport->Connect("", 0);
        Run(kRelayFrames);
        c.SendMessage(Hello{kProtocolVersion, "1.0", "raw", {}});
        Run(kRelayFrames);
        return c;
    }
    // Two clients in one room: players 1 and 2.
    void MeetInRoom(RawClient& a, RawClient& b) {
        // "k" is the room's only property, which the property limit test relies on when it counts
        // what was kept. The frames run before the join give the server time to make the room.
        a.SendMessage(CreateRoom{"arena", 0, true, true, {{"k", std::int32_t{0}}}, {}, {}});
        Run(kRelayFrames);
        b.SendMessage(JoinRoom{"arena", {}});
        Run(kRelayFrames);
        ASSERT_EQ(a.Received<JoinedRoom>().size(), 1u);
        ASSERT_EQ(b.Received<JoinedRoom>().size(), 1u);
    }
    // The server is serviced after the network has moved and before the clients read, all at the
    // same now_. Time passes only here, so two sends without a Run between them happen at the same
    // instant.
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            network_.Advance(1.0 / 60.0);
            now_ += 1.0 / 60.0;
            server_.Service(now_);
            for (auto& c : clients_) {
                // Set before Pump, which stamps arrivals with it.
                c->now = now_;
                c->Pump();
            }
        }
    }

    // Declaration order matters: transport_ is created by network_ and server_ is built on
    // transport_, so each must exist before the next, and destruction takes them in reverse.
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
    // The sender is left at its default here, so the 1 that player 2 reads below was filled in by
    // the server.
    RaiseEvent honest;
    honest.code = 2;
    a.SendMessage(honest);
    Run(kRelayFrames);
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
    // Player 2 makes object 2001 first, so the destroy and the stream below aim at an object that
    // exists and are refused over its owner, not because it is missing.
    b.SendMessage(Instantiate{2001, "probe", {}, {}, 0, {}, false, 0, 0, 0});
    Run(kRelayFrames);
    // Taken after player 2's object has reached player 1, so that delivery does not count as an
    // answer to the forbidden writes.
    const auto before = a.inbox.size();
    for (const auto& [what, message] : forbidden) a.SendMessage(message);
    Run(kRelayFrames);
    // Each message in the list has to be counted once; one that slipped through would leave the
    // total short.
    EXPECT_EQ(server_.stats().rejected, forbidden.size());
    EXPECT_EQ(b.inbox.size(), 2u);   // its Welcome and JoinedRoom: nothing of player 1
    // A refused write brings its sender no reply either.
    EXPECT_EQ(a.inbox.size(), before);
    EXPECT_TRUE(server_.FindRoom("1.0", "arena")->members.at(2).properties.empty());
}

TEST_F(RelayServerTest, RelaysARoomsTrafficOnTheRoomsTicksWhateverTheSendTimes) {
    RawClient& a = Connect();
    RawClient& b = Connect();
    MeetInRoom(a, b);
    // Skips what the client received while joining, so event i sits at before + i.
    const std::size_t before = b.inbox.size();
    // One event on each of 60 frames: a second of sends at times of the client's own.
    std::vector<double> sentAt;
    for (int i = 0; i < 60; ++i) {
        RaiseEvent e;
        e.code = 1;
        e.content = std::int32_t{i};
        a.SendMessage(e);
        // Read before Run moves the clock, so it is the moment of sending.
        sentAt.push_back(now_);
        Run(1);
    }
    Run(kRelayFrames);
    ASSERT_EQ(b.inbox.size(), before + 60);
    std::vector<double> ticks;
    for (std::size_t i = before; i < b.inbox.size(); ++i) {
        EXPECT_EQ(*std::get<RaiseEvent>(b.inbox[i]).content.get_if<std::int32_t>(), static_cast<int>(i - before)) << "in order";
        // With a tick of 1/6 s the bound is 1/6 + 2/60 = 0.2 s.
        const double at = b.arrivals[i];
        // Held at most one tick, plus a frame each way of transport.
        EXPECT_LE(at - sentAt[i - before], kRelayTick + 2.0 / 60.0 + 1e-9);
        // Comparing doubles exactly works here: messages read in the same frame carry the very
        // same now_, so each new value is another relay pass.
        if (ticks.empty() || ticks.back() != at) ticks.push_back(at);
    }
    // At six ticks a second, 60 events may arrive at no more than seven different times.
    EXPECT_LE(static_cast<double>(ticks.size()), 1.0 / kRelayTick + 1.0) << "a second of traffic in one pass a tick";
}

TEST_F(RelayServerTest, RoomsMadeAtAnyTimeShareAFewRelayInstantsSpreadEvenly) {
    using engine::net::server::RelayPhases;
    // Two rooms for each phase, so an even spread must end with exactly two everywhere.
    const int rooms = 2 * RelayPhases::kPhases;
    std::vector<RawClient*> makers;
    for (int i = 0; i < rooms; ++i) makers.push_back(&Connect());
    for (int i = 0; i < rooms; ++i) {
        makers[i]->SendMessage(CreateRoom{"r" + std::to_string(i), 0, true, true, {}, {}, {}});
        // Gaps of one, two and three frames in turn keep the rooms' creation times from falling
        // into step with the relay period.
        Run(1 + i % 3);   // made at times of their own
    }
    Run(kRelayFrames);
    std::vector<int> perPhase(RelayPhases::kPhases, 0);
    const double spacing = kRelayTick / RelayPhases::kPhases;
    for (int i = 0; i < rooms; ++i) {
        const auto* room = server_.FindRoom("1.0", "r" + std::to_string(i));
        ASSERT_NE(room, nullptr);
        // nextRelay counted in phase steps from server time zero. Three whole ticks plus five
        // steps gives 3 * kPhases + 5, whose remainder is phase 5.
        const double steps = room->nextRelay / spacing;
        EXPECT_NEAR(steps, std::round(steps), 1e-6) << "room " << i << "'s tick is on the host's grid";
        EXPECT_EQ(static_cast<long long>(std::llround(steps)) % RelayPhases::kPhases, room->relayPhase) << "room " << i;
        ++perPhase[static_cast<std::size_t>(room->relayPhase)];
        const auto joined = makers[i]->Received<JoinedRoom>();
        ASSERT_EQ(joined.size(), 1u);
        // A room's clock starts at 1 and is set back by less than one tick to meet its phase, so
        // at six ticks a second its maker reads from 1.0 up to, but not including, about 1.167.
        EXPECT_GE(joined[0].roomTime, 1.0) << "room " << i;
        EXPECT_LT(joined[0].roomTime, 1.0 + kRelayTick) << "room " << i;
    }
    for (int count : perPhase) EXPECT_EQ(count, 2);
}

TEST_F(RelayServerTest, AWriteThatWouldPassThePropertyLimitIsRejectedWhole) {
    RawClient& a = Connect();
    RawClient& b = Connect();
    MeetInRoom(a, b);
    PropertyMap many;
    // None of these 300 names is "k", so even one applied entry would push the count below past 1.
    for (int i = 0; i < 300; ++i) many.emplace("p" + std::to_string(i), std::int32_t{i});
    a.SendMessage(SetProperties{kRoomTarget, many, std::nullopt, 0});
    Run(kRelayFrames);
    EXPECT_EQ(server_.stats().rejected, 1u);
    const auto& kept = server_.FindRoom("1.0", "arena")->properties;
    EXPECT_EQ(kept.size(), 1u) << "nothing of the rejected write was applied";
    EXPECT_TRUE(b.Received<SetProperties>().empty());
}

TEST_F(RelayServerTest, DropsAndCountsMalformedBytesAndKeepsServing) {
    RawClient& a = Connect();
    RawClient& b = Connect();
    MeetInRoom(a, b);
    a.SendBytes({});
    a.SendBytes({0xff, 0x00});
    // Opens with a real message type, so the failure has to be found in the bytes after it.
    a.SendBytes({RaiseEvent::kType, 1, 13, 0xff, 0xff, 0xff, 0xff, 0x0f});
    RaiseEvent fine;
    fine.code = 4;
    // Sent last on the same reliable channel: its arrival shows that the three bad messages
    // neither closed the connection nor blocked it.
    a.SendMessage(fine);
    Run(kRelayFrames);
    EXPECT_EQ(server_.stats().malformed, 3u);
    EXPECT_EQ(b.Received<RaiseEvent>().size(), 1u);
    EXPECT_FALSE(a.disconnected);
}

TEST_F(RelayServerTest, DisconnectsAClientThatKeepsFlooding) {
    RawClient& a = Connect();
    Ping ping;
    // No Run in between, so all 2000 pings are sent at one instant of simulated time.
    for (int i = 0; i < 2000; ++i) a.SendMessage(ping);
    Run(kRelayFrames);
    EXPECT_GT(server_.stats().rateLimited, 0u);
    EXPECT_TRUE(a.disconnected);
    EXPECT_EQ(a.cause, DisconnectCause::RateLimited);
    EXPECT_EQ(server_.clientCount(), 0);
}

class FullRelayServerTest : public RelayServerTest {
protected:
    // Static because it is called for the base class's argument, before this object's own part is
    // constructed.
    static ServerOptions Small() {
        ServerOptions o;
        o.maxClients = 1;
        return o;
    }
    FullRelayServerTest() : RelayServerTest(Small()) {}
};

TEST_F(FullRelayServerTest, TurnsAwayClientsBeyondItsLimitAsServiceFull) {
    RawClient& a = Connect();
    // Connects while the first client holds the only place.
    RawClient& b = Connect();
    EXPECT_EQ(a.Received<Welcome>().size(), 1u);
    EXPECT_TRUE(b.disconnected);
    EXPECT_EQ(b.cause, DisconnectCause::ServiceFull);
}

TEST(ServerRoom, RelayTicksFallHalfATickAfterTheClientsSendTicks) {
    using engine::net::server::ServerRoom;
    const struct {
        double roomTime, firstTick;
    } cases[] = {
        {1.0, 12.5 / 12.0},            // a send tick of the clients: the relay follows half a tick later
        {12.5 / 12.0, 12.5 / 12.0},    // at a tick: that tick
        {12.5 / 12.0 + 1e-4, 13.5 / 12.0},
        {1.05, 13.5 / 12.0},
    };
    // Ticks lie at (n + 0.5) / 12. Room time 1.05 is 12.6 twelfths, past 12.5, so the next tick is
    // 13.5 / 12 = 1.125.
    for (const auto& c : cases) EXPECT_NEAR(ServerRoom::FirstRelayTick(c.roomTime, 12.0), c.firstTick, 1e-9) << c.roomTime;
    ServerRoom room;
    room.createdAt = 10.0;   // room time 1.0 at server time 10.0
    EXPECT_NEAR(room.NextRelayTick(10.0, 12.0), 10.0 + 0.5 / 12.0, 1e-9);
    // FirstRelayTick returns a tick that falls exactly on the given time, but NextRelayTick must
    // move past it, or a room that has just relayed would be due again at the same moment.
    EXPECT_NEAR(room.NextRelayTick(10.0 + 0.5 / 12.0, 12.0), 10.0 + 1.5 / 12.0, 1e-9) << "the next one, once a tick is due";
}

TEST(ServerRoom, AtTheGamesRateRelayTicksStillFollowItsSendTicksBy42Milliseconds) {
    using engine::net::server::ServerRoom;
    const double rate = ServerOptions{}.relayTicksPerSecond;
    // The cases below are worked out for six ticks a second, so the test stops here if the default
    // rate differs.
    ASSERT_EQ(rate, 6.0) << "the game's send rate";
    // About 41.7 ms: half a tick at twelve ticks a second but a quarter of one at six. The delay
    // after a send tick is thus fixed in seconds and not a share of the tick.
    const double delay = 1.0 / 24.0;
    const struct {
        double roomTime, firstTick;
    } cases[] = {
        {1.0, 1.0 + delay},                          // the game's clients send on whole sixths
        {1.0 + delay, 1.0 + delay},
        {1.0 + delay + 1e-4, 1.0 + 1.0 / 6.0 + delay},   // just missed: a whole tick later
        {1.1, 1.0 + 1.0 / 6.0 + delay},
        {2.0 - 0.01, 2.0 + delay},
    };
    for (const auto& c : cases) EXPECT_NEAR(ServerRoom::FirstRelayTick(c.roomTime, rate), c.firstTick, 1e-9) << c.roomTime;
}
