/*
 * Runs several clients against one server and compares what they end up seeing: matchmaking,
 * properties, ownership, kept calls and events, interest groups, state streams and the clock. A
 * test acts as client i through `h.On(i, ...)`, lets frames pass with `Run` or `RunUntil` so that
 * messages can travel, then reads the recorded callbacks or that client's log. The last two tests
 * stand apart: one works offline with no server, the other uses a server that takes a single
 * client.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "tests/engine/net/NetTestObjects.h"
#include "tests/support/RoomHarness.h"

using namespace engine;
using namespace engine::net;
using torvex::test::NetProbe;
using torvex::test::RoomHarness;
using torvex::test::sNetLog;

namespace {

// Registers the test objects before each test and holds the ways to fill a room. Client indexes
// start at 0 and player ids at 1, so with joins made in index order client 1 is player 2.
class Rooms : public ::testing::Test {
protected:
    void SetUp() override { torvex::test::RegisterNetTestObjects(); }

    // Every client connects; client 0 creates a room listed by "gm" and clients 1 to `joiners` join it
    // at random. The others stay outside, to join later.
    static void OpenRoom(RoomHarness& h, int joiners, RoomOptions options = {}) {
        // A failed ASSERT leaves just this helper. A test that must stop as well wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(h.ConnectAll());
        // `options` is a copy, so the caller's object stays as it was. "gm" is added to the
        // caller's properties, while the caller's list of lobby properties is replaced.
        options.customProperties["gm"] = true;
        options.lobbyProperties = {"gm"};
        h.On(0, [&] { Network::CreateRoom("", options); });
        ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
        // One join completes before the next begins, which fixes the player ids: client i becomes
        // player i + 1. Joins in parallel would leave the ids, and the names in the expected logs,
        // to chance.
        for (int i = 1; i <= joiners; ++i) {
            h.On(i, [] { Network::JoinRandomRoom({{"gm", true}}); });
            ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(i); }));
        }
    }
    // Client 0 creates a room for `max` players; clients 1.. join it at random.
    static void MeetInOneRoom(RoomHarness& h, std::uint8_t max = 0) {
        RoomOptions options;
        options.maxPlayers = max;
        // "_1" starts at 0, the value that the compare-and-set test names as expected. OpenRoom
        // adds "gm" afterwards, so this assignment does not lose it.
        options.customProperties = {{"_1", std::int32_t{0}}};
        OpenRoom(h, h.size() - 1, options);
        h.Run(10);
    }
    static void SubscribeEvents(RoomHarness& h) {
        // The handler is added on each client in turn because inside `On` both Network and
        // `*sNetLog` are that client's own.
        for (int i = 0; i < h.size(); ++i)
            h.On(i, [] { Network::EventReceived().Add(&sNetLog, &torvex::test::LogEvent); });
    }
    static std::vector<std::string> LogOf(RoomHarness& h, int i) {
        return h.On(i, [] { return *sNetLog; });
    }
};

}  // namespace

TEST_F(Rooms, RandomJoinFindsOnlyOpenMatchingRoomsAndCarriesTheCreatorsProperties) {
    RoomHarness h(4);
    ASSERT_TRUE(h.ConnectAll());
    RoomOptions options;
    // With two places the room is open for client 1 and full for client 3, so the same request
    // first succeeds and later fails.
    options.maxPlayers = 2;
    options.customProperties = {{"gm", true}, {"lv", std::uint8_t{3}}};
    options.lobbyProperties = {"gm"};
    h.On(0, [&] { Network::CreateRoom("", options); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
    EXPECT_TRUE(h.callbacks(0).Saw("created room"));
    EXPECT_FALSE(h.On(0, [] { return Network::room()->name; }).empty());

    h.On(1, [] { Network::JoinRandomRoom({{"lv", std::uint8_t{3}}}); });   // not lobby-listed: no match
    // "gm" is listed in the lobby, but the room holds true: the name alone is not enough, the
    // value must match as well.
    h.On(2, [] { Network::JoinRandomRoom({{"gm", false}}); });
    ASSERT_TRUE(h.RunUntil([&] { return h.callbacks(1).Saw("join random failed") && h.callbacks(2).Saw("join random failed"); }));

    h.On(1, [] { Network::JoinRandomRoom({{"gm", true}}); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(1); }));
    // "lv" could not be used to find the room, yet a player inside gets it: listing governs
    // matching, not what a joiner receives.
    EXPECT_EQ(*h.On(1, [] { return *Network::FindRoomProperty("lv"); }).get_if<std::uint8_t>(), 3);
    // The failed attempt before used up no player id, so client 1 is still player 2.
    EXPECT_EQ(h.On(1, [] { return Network::localPlayerId(); }), 2);
    EXPECT_EQ(h.On(1, [] { return Network::masterClient()->id; }), 1);
    ASSERT_TRUE(h.RunUntil([&] { return h.callbacks(0).Saw("player joined 2"); }));

    h.On(3, [] { Network::JoinRandomRoom({{"gm", true}}); });   // the room is full now
    ASSERT_TRUE(h.RunUntil([&] { return h.callbacks(3).Saw("join random failed"); }));
    // -1 is the local player id outside a room.
    EXPECT_EQ(h.On(3, [] { return Network::localPlayerId(); }), -1);
}

TEST_F(Rooms, ClientsOfOtherGameVersionsNeverMeet) {
    RoomHarness h(2);
    // The last two arguments are a range of clients with its end left out: 0, 1 connects client 0
    // and 1, 2 connects client 1.
    ASSERT_TRUE(h.ConnectAll("1.0", 0, 1));
    ASSERT_TRUE(h.ConnectAll("1.1", 1, 2));
    RoomOptions options;
    options.customProperties = {{"gm", true}};
    // The room is listed and has the property asked for below, so the differing game version is
    // what keeps the two apart.
    options.lobbyProperties = {"gm"};
    h.On(0, [&] { Network::CreateRoom("", options); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
    h.On(1, [] { Network::JoinRandomRoom({{"gm", true}}); });
    EXPECT_TRUE(h.RunUntil([&] { return h.callbacks(1).Saw("join random failed"); }));
}

TEST_F(Rooms, RacingCompareAndSetHasExactlyOneWinnerThatBothSee) {
    RoomHarness h(2);
    MeetInOneRoom(h);
    for (int i = 0; i < 2; ++i)
        h.On(i, [] {
            // Both clients ask to turn "_1" from 0 to 1 and to put their own id in "^1". The first
            // request to be handled succeeds; the second still expects 0, finds 1 and is refused
            // whole, so "^1" keeps the first one's id.
            Network::SetRoomProperties({{"_1", std::int32_t{1}}, {"^1", std::int32_t{Network::localPlayerId()}}},
                                       PropertyMap{{"_1", std::int32_t{0}}});
        });
    h.Run(30);
    int winner[2];
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(*h.On(i, [] { return *Network::FindRoomProperty("_1"); }).get_if<std::int32_t>(), 1);
        winner[i] = *h.On(i, [] { return *Network::FindRoomProperty("^1"); }).get_if<std::int32_t>();
    }
    EXPECT_EQ(winner[0], winner[1]);
    // Turns the winner's player id into the loser's client index: winner 1 is client 0, so the
    // loser is client 1; winner 2 is client 1, so the loser is client 0.
    const int loser = winner[0] == 1 ? 1 : 0;
    EXPECT_EQ(h.callbacks(loser).rejected.size(), 1u);
    EXPECT_TRUE(h.callbacks(1 - loser).rejected.empty());
    // One broadcast of the change, which reached the writer too.
    EXPECT_EQ(h.callbacks(0).roomChanges.size(), 1u);
    // The refused write adds no entry on either side; a second entry would mean that it had been
    // applied or announced.
    EXPECT_EQ(h.callbacks(1).roomChanges.size(), 1u);
}

TEST_F(Rooms, PlayersWriteOnlyTheirOwnPropertiesAndEveryoneHearsOfIt) {
    RoomHarness h(2);
    MeetInOneRoom(h);
    h.On(1, [] { Network::SetLocalPlayerProperties({{"T", std::uint8_t{2}}}); });
    // Read in the next call with no frame between, so the value was set locally without waiting
    // for the server.
    EXPECT_EQ(h.On(1, [] { return Network::localPlayer().customProperties.size(); }), 1u);   // at once
    h.Run(20);
    auto seen = h.On(0, [] { return Network::FindPlayer(2)->customProperties; });
    EXPECT_EQ(*seen.at("T").get_if<std::uint8_t>(), 2);
    ASSERT_EQ(h.callbacks(1).playerChanges.size(), 1u);   // the local player's change is notified too
    // An empty PropertyValue removes the key instead of storing an empty entry, which is why the
    // whole map is empty on the other client.
    h.On(1, [] { Network::SetLocalPlayerProperties({{"T", PropertyValue{}}}); });
    h.Run(20);
    EXPECT_TRUE(h.On(0, [] { return Network::FindPlayer(2)->customProperties.empty(); }));
}

TEST_F(Rooms, MasterPassesToTheLowestRemainingPlayerWithTheRoomsObjects) {
    RoomHarness h(3);
    MeetInOneRoom(h);
    // A room object belongs to the room and is run by its master. It therefore outlives its
    // creator, unlike the objects made with Instantiate in the leaving test below.
    h.On(0, [] { Network::InstantiateRoomObject("probe", Vector3::zero, Quaternion::identity); });
    h.Run(20);
    EXPECT_FALSE(h.On(1, [] { return Network::FindView(1001)->isMine(); }));
    h.On(0, [] { Network::LeaveRoom(); });
    h.Run(20);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(h.callbacks(i).Saw("master 2"));
        EXPECT_EQ(h.On(i, [] { return Network::masterClient()->id; }), 2);
    }
    // Players 2 and 3 remain, so the lowest id, player 2 on client 1, becomes master and gains
    // control of view 1001. Client 2 sees the same object but does not own it.
    EXPECT_TRUE(h.On(1, [] { return Network::isMasterClient() && Network::FindView(1001)->isMine(); }));
    EXPECT_FALSE(h.On(2, [] { return Network::FindView(1001)->isMine(); }));
}

TEST_F(Rooms, LateJoinerGetsObjectsFirstThenKeptCallsAndEventsInTheirOrder) {
    RoomHarness h(3);
    ASSERT_NO_FATAL_FAILURE(OpenRoom(h, 0));
    // Clients 1 and 2 are not in the room yet. They subscribe now so that the kept event finds a
    // handler when it is replayed on joining.
    SubscribeEvents(h);
    RaiseEventOptions cached;
    cached.caching = EventCaching::AddToRoomCache;
    h.On(0, [&] {
        auto* a = Network::Instantiate("probe", Vector3::zero, Quaternion::identity);
        a->GetComponent<NetworkView>()->Rpc("RpcNote", RpcTarget::AllBufferedViaServer, std::int32_t{1});
        // The payload is a view id and a value; the value is what the log line ends with, here 5.
        Network::RaiseEvent(7, PropertyArray{std::int32_t{1001}, std::int32_t{5}}, cached);
        auto* b = Network::Instantiate("probe", Vector3::one, Quaternion::identity);
        b->GetComponent<NetworkView>()->Rpc("RpcNote", RpcTarget::OthersBuffered, std::int32_t{2});
        a->GetComponent<NetworkView>()->Rpc("RpcNote", RpcTarget::Others, std::int32_t{3});   // not kept
    });
    h.Run(20);
    for (int i = 1; i < 3; ++i) {
        h.On(i, [] { Network::JoinRandomRoom({{"gm", true}}); });
        ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(i); }));
    }
    h.Run(20);
    // Objects come first: 1002 is made before call 1 although it was created after that call. The
    // kept calls and the event then follow in sending order, 1, 7, 2. Call 3 was not buffered and
    // is absent.
    const std::vector<std::string> expected = {"made 1001", "made 1002", "call 1 from 1", "event 7 from 1 value 5",
                                               "call 2 from 1"};
    EXPECT_EQ(LogOf(h, 1), expected);
    EXPECT_EQ(LogOf(h, 2), expected);
}

TEST_F(Rooms, RemovingFromTheEventCacheTakesOnlyTheSendersMatchingEvents) {
    RoomHarness h(3);
    // Client 2 stays outside until the removal is done, so its log shows what is left in the
    // cache.
    ASSERT_NO_FATAL_FAILURE(OpenRoom(h, 1));
    SubscribeEvents(h);
    RaiseEventOptions add;
    add.caching = EventCaching::AddToRoomCache;
    RaiseEventOptions remove;
    remove.caching = EventCaching::RemoveFromRoomCache;
    const PropertyArray five{std::int32_t{1001}, std::int32_t{5}}, six{std::int32_t{1001}, std::int32_t{6}};
    h.On(0, [&] {
        Network::RaiseEvent(1, five, add);
        Network::RaiseEvent(1, six, add);
        Network::RaiseEvent(2, five, add);
    });
    h.Run(20);   // the clients send on their own ticks: player 2's event comes after player 1's for certain
    h.On(1, [&] { Network::RaiseEvent(1, five, add); });
    h.Run(20);
    // The removal matches on sender, code and content together. It takes client 0's event 1 with
    // value 5; value 6 differs in content, event 2 in code and player 2's event in sender, so
    // those three stay.
    h.On(0, [&] { Network::RaiseEvent(1, five, remove); });
    h.Run(20);
    // Client 1 heard client 0's three events. Its own event is not echoed to it.
    EXPECT_EQ(LogOf(h, 1).size(), 3u);   // the removal itself is never delivered
    h.On(2, [] { Network::JoinRandomRoom({{"gm", true}}); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(2); }));
    h.Run(20);
    EXPECT_EQ(LogOf(h, 2), (std::vector<std::string>{"event 1 from 1 value 6", "event 2 from 1 value 5",
                                                      "event 1 from 2 value 5"}));
}

TEST_F(Rooms, LeavingDestroysTheLeaversObjectsForEveryoneAndForLaterJoiners) {
    RoomHarness h(3);
    ASSERT_NO_FATAL_FAILURE(OpenRoom(h, 1));
    h.On(1, [] {
        auto* mine = Network::Instantiate("probe", Vector3::zero, Quaternion::identity);
        mine->GetComponent<NetworkView>()->Rpc("RpcNote", RpcTarget::AllBuffered, std::int32_t{9});
    });
    h.On(0, [] { Network::Instantiate("probe", Vector3::zero, Quaternion::identity); });
    h.Run(20);
    // 2001 is the first object of player 2, as 1001 is that of player 1. Its presence is asserted
    // first so that its absence after the leave means something.
    ASSERT_TRUE(h.On(0, [] { return Network::FindView(2001) != nullptr; }));
    h.On(1, [] { Network::LeaveRoom(); });
    h.Run(20);
    EXPECT_TRUE(h.callbacks(0).Saw("player left 2"));
    EXPECT_EQ(h.On(0, [] { return Network::FindView(2001); }), nullptr);
    // Client 0's own probe is the one left: the leaver's objects go, not those of the players who
    // stay.
    EXPECT_EQ(h.On(0, [] { return static_cast<int>(Object::FindObjectsOfType<NetProbe>().size()); }), 1);
    h.On(2, [] { Network::JoinRandomRoom({{"gm", true}}); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(2); }));
    h.Run(20);
    // Neither the object 2001 nor its buffered call 9 is replayed. A kept call without its object
    // would have no target.
    EXPECT_EQ(LogOf(h, 2), (std::vector<std::string>{"made 1001"}));
}

TEST_F(Rooms, InterestGroupsFilterEventsAndStreamsButGroupZeroAlwaysArrives) {
    RoomHarness h(2);
    MeetInOneRoom(h);
    SubscribeEvents(h);
    // A subscription takes effect when the server has it: each change is given frames to arrive first.
    auto change = [&](auto request) {
        h.On(1, request);
        h.Run(15);
    };
    // Every raise carries a different value, so the log tells exactly which ones passed the
    // filter.
    auto raise = [&](std::int32_t value, std::uint8_t group) {
        RaiseEventOptions o;
        o.interestGroup = group;
        h.On(0, [&] { Network::RaiseEvent(3, PropertyArray{std::int32_t{1001}, value}, o); });
        h.Run(15);
    };
    raise(1, 5);
    raise(2, 0);
    // The first argument lists groups to leave and the second groups to join; nullopt leaves that
    // side unchanged.
    change([] { Network::SetInterestGroups(std::nullopt, std::vector<std::uint8_t>{5, 6}); });
    raise(3, 5);
    // Leaving group 6 keeps group 5, so value 4 still arrives. After all groups are left, value 5
    // is filtered out.
    change([] { Network::SetInterestGroups(std::vector<std::uint8_t>{6}, std::nullopt); });
    raise(4, 5);
    change([] { Network::LeaveAllInterestGroups(); });
    raise(5, 5);
    // Value 1 went to group 5 before the subscription and is missing. Value 2 went to group 0,
    // which needs none.
    EXPECT_EQ(LogOf(h, 1), (std::vector<std::string>{"event 3 from 1 value 2", "event 3 from 1 value 3",
                                                      "event 3 from 1 value 4"}));
}

TEST_F(Rooms, StateStreamsReachOthersInOrderWithSendTimesAndOnlyWhenWritten) {
    RoomHarness h(2);
    MeetInOneRoom(h);
    h.On(0, [] {
        Network::SetStreamRate(6.f);
        Network::Instantiate("probe", Vector3::zero, Quaternion::identity);
    });
    h.Run(60);   // nothing written yet
    // The pointer is fetched as client 1 but read outside `On`. That works because the test reads
    // just its recorded data, and the object lives on while client 0 stays in the room.
    auto* remote = h.On(1, [] { return Network::FindView(1001)->GetComponent<NetProbe>(); });
    EXPECT_TRUE(remote->received.empty());
    for (int v = 1; v <= 4; ++v) {
        h.On(0, [&] { Network::FindView(1001)->GetComponent<NetProbe>()->streamValue = v; });
        h.Run(10);
    }
    h.Run(10);
    ASSERT_GE(remote->received.size(), 4u);
    for (std::size_t i = 1; i < remote->received.size(); ++i) {
        // Entries are pairs of value and send time. A value may be sent more than once, so equal
        // neighbours are allowed, but each send must carry a later time than the one before.
        EXPECT_LE(remote->received[i - 1].first, remote->received[i].first);
        EXPECT_LT(remote->received[i - 1].second, remote->received[i].second);
    }
    EXPECT_EQ(remote->received.back().first, 4);
    EXPECT_GT(remote->received.front().second, 1.0);
}

TEST_F(Rooms, HeldDeliveryKeepsObjectsAndCallsInOrderWhilePropertiesFlow) {
    RoomHarness h(2);
    MeetInOneRoom(h);
    h.On(1, [] { Network::HoldRoomDelivery(true); });
    h.On(0, [] {
        auto* a = Network::Instantiate("probe", Vector3::zero, Quaternion::identity);
        a->GetComponent<NetworkView>()->Rpc("RpcNote", RpcTarget::Others, std::int32_t{4});
        // Sent after the object and the call, yet it is the one that gets through the hold:
        // properties do not wait in the held queue.
        Network::SetRoomProperties({{"lv", std::uint8_t{2}}});
    });
    h.Run(30);
    EXPECT_NE(h.On(1, [] { return Network::FindRoomProperty("lv"); }), nullptr);
    EXPECT_GT(h.On(1, [] { return Network::time(); }), 1.0);
    EXPECT_TRUE(LogOf(h, 1).empty());
    h.On(1, [] { Network::HoldRoomDelivery(false); });
    // A single frame after the release is enough to deliver the whole backlog, still with the
    // object before the call made on it.
    h.Step();
    EXPECT_EQ(LogOf(h, 1), (std::vector<std::string>{"made 1001", "call 4 from 1"}));
}

TEST_F(Rooms, TheClockIsSharedInARoomAndZeroOutsideOne) {
    RoomHarness h(2);
    ASSERT_TRUE(h.ConnectAll());
    // Connected, but in no room: the clock reads zero until a room is joined.
    EXPECT_EQ(h.On(0, [] { return Network::time(); }), 0.0);
    // The delay is set before the join, so the clocks have to agree over late messages.
    // MeetInOneRoom calls ConnectAll again, which must therefore accept clients that are connected
    // already.
    h.network().SetDelayTicks(3);
    MeetInOneRoom(h);
    h.Run(200);
    const double a = h.On(0, [] { return Network::time(); });
    // No frame passes between the two readings, so a difference comes from the clocks and not from
    // the moment of reading.
    const double b = h.On(1, [] { return Network::time(); });
    EXPECT_GT(a, 1.0);
    EXPECT_NEAR(a, b, 0.05);
}

TEST(OfflineMode, WorksWithoutAServer) {
    torvex::test::RegisterNetTestObjects();
    torvex::test::ClientHarness h(1);
    torvex::test::RecordingCallbacks callbacks;
    h.On(0, [&] {
        Network::SetCallbackTarget(&callbacks);
        Network::SetOfflineMode(true);
        EXPECT_TRUE(Network::isConnectedAndReady());
        // Offline, the room exists as soon as the call returns: the checks below run in the same
        // call, with no frame between. The callbacks are checked after a step.
        EXPECT_TRUE(Network::CreateRoom("", RoomOptions{}));
        EXPECT_TRUE(Network::inRoom());
        EXPECT_EQ(Network::localPlayerId(), 1);
        EXPECT_TRUE(Network::isMasterClient());
        Network::EventReceived().Add(&sNetLog, &torvex::test::LogEvent);
    });
    h.Step();
    h.On(0, [&] {
        EXPECT_GT(Network::time(), 0.0);
        EXPECT_TRUE(callbacks.Saw("joined room"));
        Network::SetRoomProperties({{"_1", std::int32_t{0}}});
        // The expected 0 matches, so "_1" becomes 1. The next write also expects 0, finds 1 and is
        // refused, so the value stays 1 and not 5.
        Network::SetRoomProperties({{"_1", std::int32_t{1}}}, PropertyMap{{"_1", std::int32_t{0}}});
        Network::SetRoomProperties({{"_1", std::int32_t{5}}}, PropertyMap{{"_1", std::int32_t{0}}});   // stale
        EXPECT_EQ(*Network::FindRoomProperty("_1")->get_if<std::int32_t>(), 1);
        GameObject* made = Network::Instantiate("probe", Vector3::zero, Quaternion::identity);
        ASSERT_NE(made, nullptr);
        auto* view = made->GetComponent<NetworkView>();
        EXPECT_EQ(view->viewId(), 1001);
        EXPECT_TRUE(view->isMine());
        // AllViaServer runs on the local player even with no server. The call to Others has nobody
        // to reach, and the event is accepted but not echoed to its raiser, so neither appears in
        // the log.
        view->Rpc("RpcNote", RpcTarget::AllViaServer, std::int32_t{8});
        view->Rpc("RpcNote", RpcTarget::Others, std::int32_t{9});
        EXPECT_TRUE(Network::RaiseEvent(1, PropertyArray{std::int32_t{1001}}));
        EXPECT_TRUE(Network::Destroy(*view));
    });
    h.Step();
    h.On(0, [&] {
        // Two writes were accepted and one refused.
        EXPECT_EQ(callbacks.roomChanges.size(), 2u);
        EXPECT_EQ(callbacks.rejected.size(), 1u);
        EXPECT_EQ(*sNetLog, (std::vector<std::string>{"made 1001", "call 8 from 1"}));
        EXPECT_EQ(Network::FindView(1001), nullptr);
        // Disconnecting also ends offline mode, which the next checks confirm along with the clock
        // going back to zero.
        Network::Disconnect();
        EXPECT_FALSE(Network::offlineMode());
        EXPECT_EQ(Network::state(), ClientState::Disconnected);
        EXPECT_EQ(Network::time(), 0.0);
    });
}

TEST(FullService, EndsAnAcceptedConnectionWithTheServiceFullCause) {
    engine::net::server::ServerOptions options;
    options.maxClients = 1;
    RoomHarness harness(2, 1, options);
    ASSERT_TRUE(harness.ConnectAll("1.0", 0, 1));
    // Client 0 holds the only place. This connection is opened and then ended by the server, so
    // client 1 hears "connection lost" rather than "connect failed".
    harness.On(1, [] { engine::net::Network::Connect("1.0"); });
    harness.Run(30);
    EXPECT_EQ(harness.callbacks(1).lines, (std::vector<std::string>{"connection lost", "disconnected"}));
    EXPECT_EQ(harness.callbacks(1).lastCause, engine::net::DisconnectCause::ServiceFull);
}
