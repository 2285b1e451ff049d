/*
 * Tests how pawns spread their network traffic over interest groups: a zone of their own, which
 * distant clients do not subscribe to, and group 0, which reaches everybody. Two tests call
 * PawnInterestManagement directly with a hand-made view. The last one runs three clients and
 * attaches a StreamLog to the same pawn on its owner and on client 0, then matches both logs by
 * send time to see which sends arrived.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/StateStream.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnMovement.h"
#include "tests/game/character/pawn/RoundRoom.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector3;
using engine::net::Network;

namespace {

// Notes each record of a view's stream: on the owner with the interest group it goes to (the pawn
// set it just before), elsewhere as received.
class StreamLog final : public engine::Behaviour, public engine::net::IStreamObserver {
public:
    // Pairs of send time in milliseconds and interest group. The time identifies a record on both
    // sides; the group is evaluated from the sender's log.
    std::vector<std::pair<std::uint32_t, std::uint8_t>> records;
    void OnStateStream(engine::net::StateStream&, const engine::net::StreamInfo& info) override {
        records.emplace_back(info.sentTimeMs, info.view ? info.view->group : 0);
    }
};

// Has to run inside On for the client whose copy is meant, since FindView looks among that
// client's views. The log stays owned by the view's object.
StreamLog& Log(int viewId) {
    auto* view = Network::FindView(viewId);
    auto& log = view->gameObject().AddComponent<StreamLog>();
    view->AddObserved(log);
    return log;
}

}  // namespace

TEST(PawnInterestManagement, TheZoneIsTheOwnerIdPlusOneUpTo248) {
    test::ClientHarness clients;
    auto& interest = engine::GameObject::Create("Body").AddComponent<PawnInterestManagement>();
    // Zone 249, for owner 248, is the highest. Larger and negative owner ids fall back to 0, the
    // group for everybody, so such a pawn stays visible to all.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {7, 8}, {248, 249}, {249, 0}, {255, 0}, {999, 0}, {-1, 0}};
    for (auto [ownerId, zone] : cases) {
        interest.View = std::make_shared<PawnComponent::ViewInfo>();
        interest.View->ownerId = ownerId;
        EXPECT_EQ(interest.ZoneId(), zone) << "owner " << ownerId;
    }
}

TEST(PawnInterestManagement, StateSendsAndShotMessagesAlternateBetweenTheZoneAndEverybodyEachOnItsOwnCount) {
    test::ClientHarness clients;
    auto& root = engine::GameObject::Create("pwn");
    auto& view = root.AddComponent<engine::net::NetworkView>();
    auto& interest = engine::GameObject::Create("Body").AddComponent<PawnInterestManagement>();
    interest.View = std::make_shared<PawnComponent::ViewInfo>();
    interest.View->ownerId = 3;
    interest.View->view = &view;
    std::vector<int> sends, shots;
    // Three sends give 4, 0, 4 for owner 3. The first shot after them must start at 4 again; with
    // a count shared with the sends it would be the fourth and get 0.
    for (int i = 0; i < 3; ++i) {
        interest.SetupViewGroup();
        sends.push_back(view.group);
    }
    shots.push_back(interest.GetNextRpcGroup());
    interest.SetupViewGroup();
    sends.push_back(view.group);
    shots.push_back(interest.GetNextRpcGroup());
    shots.push_back(interest.GetNextRpcGroup());
    EXPECT_EQ(sends, (std::vector<int>{4, 0, 4, 0}));
    EXPECT_EQ(shots, (std::vector<int>{4, 0, 4}));
}

// Client 0's pawn stands at the origin of a line; client 1's pawn 19.9 units along it (near), client
// 2's exactly 20 units the other way (far). Client 0 subscribes to the near pawn's zone only.
TEST(PawnInterestGroups, AFarPawnsZoneSendsAreNotReceivedANearOnesAreAndGroupZeroAlwaysIs) {
    test::RoundRoom round(3);
    ASSERT_TRUE(round.Start());
    test::RoomHarness& room = round.room();
    int views[3];
    for (int c = 0; c < 3; ++c) views[c] = round.Spawn(c);
    // All three share y and z, so the distance is the difference in x: 19.9 is just inside the
    // range and exactly 20 already outside.
    const Vector3 places[3] = {{0.f, 0.05f, -20.f}, {19.9f, 0.05f, -20.f}, {-20.f, 0.05f, -20.f}};
    // Each pawn is moved by its owner, whose position the other clients follow.
    for (int c = 0; c < 3; ++c)
        room.On(c, [&] { test::RoundRoom::Part<PawnMovement>(views[c]).ForcePosition(places[c]); });
    room.Run(4 * 60);   // placed, measured and subscribed

    const auto observed = [&](int c) {
        return room.On(0, [&] { return test::RoundRoom::Part<PawnInterestManagement>(views[c]).IsObserved(); });
    };
    EXPECT_TRUE(observed(1));
    EXPECT_FALSE(observed(2));

    StreamLog* sent[3] = {};
    StreamLog* received[3] = {};
    // Starts at 1 because client 0 is the receiver. Every other pawn gets one log where it is sent
    // and one where client 0 receives it.
    for (int c = 1; c < 3; ++c) {
        sent[c] = room.On(c, [&] { return &Log(views[c]); });
        received[c] = room.On(0, [&] { return &Log(views[c]); });
    }
    room.Run(3 * 60);
    for (int c = 1; c < 3; ++c) {
        SCOPED_TRACE(c == 1 ? "near pawn" : "far pawn");
        const std::uint8_t zone = room.On(c, [&] { return test::RoundRoom::Part<PawnInterestManagement>(views[c]).ZoneId(); });
        std::set<std::uint32_t> got;
        for (auto [ms, group] : received[c]->records) got.insert(ms);
        // The set is sorted, so its last element is the newest arrival. If nothing arrived this is
        // 0, the sends are skipped and the minimum counts below fail.
        const std::uint32_t lastReceived = got.empty() ? 0 : *got.rbegin();
        int zoneSends = 0, zoneReceived = 0, everybodySends = 0, everybodyReceived = 0;
        for (auto [ms, group] : sent[c]->records) {
            if (ms > lastReceived) continue;   // still on the way
            const bool arrived = got.count(ms) > 0;
            if (group == zone) {
                ++zoneSends;
                zoneReceived += arrived;
            } else {
                EXPECT_EQ(group, 0);
                ++everybodySends;
                everybodyReceived += arrived;
            }
        }
        // The minimum keeps the comparisons from passing on empty logs: 0 received of 0 sent would
        // prove nothing, above all for the far pawn's zone.
        EXPECT_GE(zoneSends, 7);
        EXPECT_GE(everybodySends, 7);
        EXPECT_EQ(everybodyReceived, everybodySends);
        EXPECT_EQ(zoneReceived, c == 1 ? zoneSends : 0);
    }
}
