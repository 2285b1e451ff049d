// Two ENet hosts of one server process on loopback, with one lobby over them, and game clients that know
// only the first host's port: a room the lobby places on the second host takes its creator and its
// joiners there, and the game sees a room join like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/EnetServerTransport.h"
#include "engine/net/Network.h"
#include "server/Lobby.h"
#include "server/RelayServer.h"
#include "tests/support/RoomHarness.h"

using namespace engine;
using namespace engine::net;
using engine::net::server::Lobby;
using engine::net::server::RelayServer;
using torvex::test::RecordingCallbacks;

namespace {

// Names gm both as a property of the room and as one for the lobby; the random join below filters
// on it.
RoomOptions Listed(std::uint8_t maxPlayers) {
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.customProperties = {{"gm", true}};
    options.lobbyProperties = {"gm"};
    return options;
}

// Both hosts run on the test's own thread and share one lobby, which knows them by index: 0 is the
// front host, 1 the other. Nothing moves unless Service is called.
class TwoHostServer {
public:
    TwoHostServer() {
        // Port 0 lets the system choose a free port, so the real numbers can be read only once the
        // transports exist. Hence the order: transports, then the lobby with their ports, then the
        // servers that refer to both.
        for (int h = 0; h < 2; ++h) transports_.push_back(std::make_unique<EnetServerTransport>("127.0.0.1", 0, 16));
        lobby_ = std::make_unique<Lobby>(std::vector<std::uint16_t>{transports_[0]->port(), transports_[1]->port()});
        for (int h = 0; h < 2; ++h) {
            servers_.push_back(std::make_unique<RelayServer>(*transports_[h], server::ServerOptions{}, lobby_.get(), h));
            servers_.back()->SetLog([](std::string_view) {});
        }
    }
    std::uint16_t frontPort() const { return transports_[0]->port(); }
    RelayServer& host(int h) { return *servers_[h]; }
    void Service() {
        // One reading for both servers, in seconds since construction, so that they agree on the
        // time within a pass.
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        for (auto& s : servers_) s->Service(now);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // Members are destroyed in reverse order, so the servers go first, then the lobby and the
    // transports they refer to. Keep this order of declaration.
    std::vector<std::unique_ptr<EnetServerTransport>> transports_;
    std::unique_ptr<Lobby> lobby_;
    std::vector<std::unique_ptr<RelayServer>> servers_;
};

// Three clients in one process, each with its own engine and its own recorded callbacks. All of
// them start connecting to the front host in the constructor, so a test first waits until they are
// in the lobby.
class HostMove : public ::testing::Test {
protected:
    template <class F>
    auto On(int i, F&& fn) {
        // The Network calls are static and act on the engine in scope, so a call meant for client
        // i has to go through here. The result is returned by value and stays valid after the
        // scope ends.
        Engine::Scope scope(*engines_[i]);
        return fn();
    }
    HostMove() {
        for (int i = 0; i < 3; ++i) {
            engines_.push_back(std::make_unique<Engine>());
            callbacks_.push_back(std::make_unique<RecordingCallbacks>());
            On(i, [&] {
                // The port has to be set before Connect, and the callback target too, or the first
                // callbacks could be missed.
                Network::settings().port = server_.frontPort();
                Network::SetCallbackTarget(callbacks_.back().get());
                Network::Connect("1.0");
            });
        }
    }
    // Real time, as ENet keeps it: at most 10 s.
    template <class F>
    bool RunUntil(F&& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            for (auto& e : engines_) e->Step(0.01f);
            server_.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so a condition met by the very last pass still counts.
        // The predicate therefore runs repeatedly and must not change what it tests.
        return done();
    }
    bool InRoom(int i) { return On(i, [] { return Network::inRoom(); }); }
    bool AllInLobby() {
        for (int i = 0; i < 3; ++i)
            if (!On(i, [] { return Network::insideLobby(); })) return false;
        return true;
    }

    TwoHostServer server_;
    std::vector<std::unique_ptr<Engine>> engines_;
    std::vector<std::unique_ptr<RecordingCallbacks>> callbacks_;
};

}  // namespace

TEST_F(HostMove, ARoomOnTheOtherHostTakesItsCreatorAndJoinersThereUnseenByTheGame) {
    ASSERT_TRUE(RunUntil([&] { return AllInLobby(); }));
    const RoomOptions options = Listed(4);
    // The first room goes to the second host, where no seat is taken; the second stays on the front host,
    // which then has the fewer.
    On(0, [&] { return Network::CreateRoom("a", options); });
    // The second room is requested only after the first creator has arrived, because the lobby's
    // choice depends on how the clients are spread at that moment.
    ASSERT_TRUE(RunUntil([&] { return InRoom(0); }));
    ASSERT_EQ(server_.host(1).roomCount(), 1) << "room a is on the second host";
    On(1, [&] { return Network::CreateRoom("b", options); });
    ASSERT_TRUE(RunUntil([&] { return InRoom(1); }));
    EXPECT_EQ(server_.host(0).roomCount(), 1);
    On(2, [] { return Network::JoinRoom("a"); });
    // Waits for both sides: the joiner is in the room and the creator sees two players. Only then
    // is an event from one sure to have the other as a receiver.
    ASSERT_TRUE(RunUntil([&] { return InRoom(2) && On(0, [] { return Network::players().size() == 2; }); }));
    // Clients 0 and 2 have moved to room a's host, and client 1 stays in front with room b: 2 + 1
    // = 3, so no moved client is still counted on the front host.
    EXPECT_EQ(server_.host(1).clientCount(), 2);
    EXPECT_EQ(server_.host(0).clientCount(), 1);

    int heard = 0;
    On(2, [&] {
        Network::EventReceived().Add(&heard, [&](std::uint8_t code, const PropertyValue&, int sender) {
            if (code == 9 && sender == 1) ++heard;
        });
    });
    // An event from the creator reaching the joiner shows that the two really share a room after
    // their moves. The creator is expected as sender 1.
    On(0, [] { return Network::RaiseEvent(9, PropertyArray{std::int32_t{1001}}); });
    ASSERT_TRUE(RunUntil([&] { return heard == 1; }));

    // Just the two clients that changed host; client 1 never left the front host and is checked
    // last, for comparison.
    for (int i : {0, 2}) {
        const auto& lines = callbacks_[i]->lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "connected"), 1) << "client " << i << ": the move is not a new connection";
        EXPECT_FALSE(callbacks_[i]->Saw("connection lost")) << "client " << i;
        EXPECT_TRUE(callbacks_[i]->Saw("joined room")) << "client " << i;
    }
    EXPECT_TRUE(callbacks_[0]->Saw("created room"));
    EXPECT_EQ(callbacks_[1]->lines.back(), "joined room") << "the creator that stayed saw the same";
}

TEST_F(HostMove, ARandomJoinFindsTheRoomOnTheOtherHostAndAFullOneFailsAsFull) {
    ASSERT_TRUE(RunUntil([&] { return AllInLobby(); }));
    const RoomOptions small = Listed(2);
    // Seats: the front host holds the three waiting clients, so the room goes to the other host.
    On(0, [&] { return Network::CreateRoom("duel", small); });
    ASSERT_TRUE(RunUntil([&] { return InRoom(0); }));
    ASSERT_EQ(server_.host(1).roomCount(), 1);
    On(1, [] { return Network::JoinRandomRoom({{"gm", true}}); });
    ASSERT_TRUE(RunUntil([&] { return InRoom(1); }));
    // The room takes two players and clients 0 and 1 fill it, so this join by name has to fail.
    On(2, [] { return Network::JoinRoom("duel"); });
    ASSERT_TRUE(RunUntil([&] { return callbacks_[2]->Saw("join room failed"); }));
    EXPECT_FALSE(InRoom(2));
    // Of the three clients, the two in the room have left the front host, so 3 - 2 = 1 remains,
    // the refused one.
    EXPECT_EQ(server_.host(0).clientCount(), 1) << "a request that fails before the move leaves the client where it is";
}
