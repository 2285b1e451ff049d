/*
 * Feeds events to a NetEventDispatcher and reads from one shared text log which listener got them.
 * In the fixture, pawns register under a view id and append a line for each event, so the log
 * shows both the routing and the order of delivery. Content from which no view id can be read is
 * followed through the MalformedDropped counter instead. The last test sends events through a real
 * room: client 0 raises them, and the dispatcher on client 1 hands them to its pawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "game/match/NetEventDispatcher.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;
using engine::net::PropertyArray;
using engine::net::PropertyMap;
using engine::net::PropertyValue;
using Listener = NetEventDispatcher::INetEventListener;

namespace {

// A pawn's side of the routing: writes down "view:sender:code:size" for every event it gets.
class PawnLog final : public engine::Behaviour, public Listener {
public:
    int viewId = 0;
    // Not owned. It must be set before the first event arrives, because OnNetEvent writes through
    // it without a check.
    std::vector<std::string>* log = nullptr;
    int ViewId() const override { return viewId; }
    void OnNetEvent(int senderId, NetEvent evt, const PropertyArray& data) override {
        log->push_back(std::to_string(viewId) + ":" + std::to_string(senderId) + ":" +
                       std::to_string(static_cast<int>(evt)) + ":" + std::to_string(data.size()));
    }
};

class Routing : public ::testing::Test {
protected:
    // Only creates the pawn. The test registers it afterwards, when viewId is already set.
    PawnLog& Pawn(int viewId) {
        auto& pawn = GameObject::Create("Pawn" + std::to_string(viewId)).AddComponent<PawnLog>();
        pawn.viewId = viewId;
        pawn.log = &log;
        return pawn;
    }
    // Builds the smallest usual content, a view id followed by one more value. About(2001) is
    // {2001, 0}, which is why the expected lines end in ":2".
    static PropertyValue About(int viewId, int extra = 0) {
        return PropertyArray{std::int32_t{viewId}, std::int32_t{extra}};
    }

    // Declared before dispatcher, since members are built in this order and the dispatcher's
    // initializer already creates a GameObject.
    test::ClientHarness clients{1};
    NetEventDispatcher& dispatcher = GameObject::Create("Dispatcher").AddComponent<NetEventDispatcher>();
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Routing, DeliversEachEventToTheListenerOfItsViewIdInOrder) {
    auto& a = Pawn(1001);
    auto& b = Pawn(2001);
    dispatcher.RegisterListener(a);
    dispatcher.RegisterListener(b);
    dispatcher.OnNetEvent(2, About(2001), 2);
    dispatcher.OnNetEvent(0, About(1001), 2);
    dispatcher.OnNetEvent(4, About(2001), 3);
    dispatcher.OnNetEvent(199, About(1001), 3);   // any code below 200, known or not
    dispatcher.OnNetEvent(1, About(3001), 3);     // nobody's: dropped silently
    dispatcher.OnNetEvent(200, About(1001), 3);   // the service's own codes are not routed
    // The calls take code, content, sender, while the log writes view, sender, code, size:
    // OnNetEvent(4, About(2001), 3) becomes "2001:3:4:2".
    const std::vector<std::string> expected{"2001:2:2:2", "1001:2:0:2", "2001:3:4:2", "1001:3:199:2"};
    EXPECT_EQ(log, expected);
    // Neither an id without a listener nor a code from 200 up counts as malformed.
    EXPECT_EQ(dispatcher.MalformedDropped(), 0);
}

TEST_F(Routing, ALaterListenerReplacesTheEarlierAndEitherUnregisters) {
    auto& first = Pawn(1001);
    auto& second = Pawn(1001);
    second.viewId = 1001;
    dispatcher.RegisterListener(first);
    dispatcher.RegisterListener(second);
    log.clear();
    dispatcher.OnNetEvent(2, About(1001), 1);
    // Both pawns would write the same text, so the size tells that one delivery took place, not
    // two.
    EXPECT_EQ(log.size(), 1u);

    dispatcher.UnregisterListener(first);   // removes the entry, whichever listener it holds
    dispatcher.UnregisterListener(first);   // nothing left: no change
    dispatcher.OnNetEvent(2, About(1001), 1);
    // Still the one line from before; another delivery would make it 2.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Routing, SkipsAListenerDestroyedWithoutUnregistering) {
    auto& pawn = Pawn(1001);
    dispatcher.RegisterListener(pawn);
    // Takes effect at once, so the reference pawn must not be used after this.
    engine::Object::DestroyImmediate(&pawn.gameObject());
    dispatcher.OnNetEvent(2, About(1001), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, DropsAndCountsContentNotLedByA32BitViewId) {
    auto& pawn = Pawn(1001);
    dispatcher.RegisterListener(pawn);
    // Apart from the two rows without a value, each row carries 1001 in some other shape. A
    // listener for 1001 is registered, so a lenient reading would show up in the log.
    const PropertyValue malformed[] = {
        PropertyValue{},                                            // nothing
        PropertyValue{std::int32_t{1001}},                          // a bare id, not an array
        PropertyArray{},                                            // empty
        PropertyArray{std::int16_t{1001}},                          // an id of another width
        PropertyArray{std::int64_t{1001}},
        PropertyArray{1001.f},
        PropertyArray{std::string("1001")},
        PropertyArray{PropertyArray{std::int32_t{1001}}},           // nested
        PropertyMap{{"0", std::int32_t{1001}}},                     // a table
    };
    for (const auto& content : malformed) dispatcher.OnNetEvent(2, content, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher.MalformedDropped(), static_cast<int>(std::size(malformed)));
}

TEST(RoutingInRoom, RaisedEventsReachThePawnOnTheOtherClient) {
    test::RoomHarness h{2};
    std::vector<std::string> log;
    // The dispatcher lives on client 1, so the returned pointer is used only inside On(1).
    auto* dispatcher = h.On(1, [&] {
        auto& d = GameObject::Create("Dispatcher").AddComponent<NetEventDispatcher>();
        auto& pawn = GameObject::Create("Pawn").AddComponent<PawnLog>();
        pawn.viewId = 1001;
        pawn.log = &log;
        d.RegisterListener(pawn);
        return &d;
    });
    ASSERT_TRUE(h.ConnectAll());
    h.On(0, [] { Network::CreateRoom("", engine::net::RoomOptions{}); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
    h.On(1, [] { Network::JoinRandomRoom(); });
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(1); }));

    h.On(0, [] {
        Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::Shot), PropertyArray{std::int32_t{1001}, 1.5f});
        Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::Reload), std::string("no view id"));
        Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::Throw), PropertyArray{std::int32_t{1001}});
    });
    // The unreadable Reload is raised between the two good events. With events arriving in the
    // order raised, it has been counted once the second line is there.
    ASSERT_TRUE(h.RunUntil([&] { return log.size() >= 2; }));
    // Sender 1 is client 0's player, codes 2 and 3 are Shot and Throw, and the sizes 2 and 1 are
    // the lengths of the arrays raised above.
    const std::vector<std::string> expected{"1001:1:2:2", "1001:1:3:1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(h.On(1, [&] { return dispatcher->MalformedDropped(); }), 1);
}
