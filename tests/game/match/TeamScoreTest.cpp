/*
 * Plays kills on simulated clients and checks that the shared team score counts each of them
 * exactly once. A kill raised through GameEvents becomes points held by that client's TeamScore,
 * which writes the new total as a room property and keeps the points until the write is confirmed.
 * The fixture builds the same starting room for its tests, and two transport wrappers make one
 * client hear late or lose what it sends. The wrappers are installed through the network settings,
 * so that must happen before the clients connect. The remaining tests cover the property keys and
 * offline play without the fixture.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/GameEvents.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/TeamScore.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;
using engine::net::PropertyMap;
using torvex::test::RoomHarness;

namespace {

// Hands every received event to the client `delay` seconds of its clock after it arrived.
class LateTransport final : public engine::net::ClientTransport {
public:
    LateTransport(std::unique_ptr<engine::net::ClientTransport> inner, double delay)
        : inner_(std::move(inner)), delay_(delay) {}
    bool Connect(const std::string& host, std::uint16_t port) override { return inner_->Connect(host, port); }
    void Send(std::span<const std::uint8_t> bytes, engine::net::Channel channel) override { inner_->Send(bytes, channel); }
    // Drains the inner transport on every call, even when nothing is due, so events are stamped
    // when they come in and not when they are handed out. Hands out at most one event per call and
    // returns false, with `event` untouched, while the oldest is still too young.
    bool Poll(engine::net::TransportEvent& event) override {
        const double now = engine::Time::unscaledTimeAsDouble();
        engine::net::TransportEvent arrived;
        while (inner_->Poll(arrived)) held_.emplace_back(now, std::move(arrived));
        // Checking the front alone is enough, since stamps are added in time order, and it keeps
        // the events in sequence. With a delay of 0.2, an event stamped 1.0 comes out at the first
        // poll at or after 1.2.
        if (held_.empty() || now - held_.front().first < delay_) return false;
        event = std::move(held_.front().second);
        held_.pop_front();
        return true;
    }
    void Flush() override { inner_->Flush(); }
    void Disconnect() override { inner_->Disconnect(); }

private:
    std::unique_ptr<engine::net::ClientTransport> inner_;
    double delay_;
    // Pairs of arrival time and event, oldest in front.
    std::deque<std::pair<double, engine::net::TransportEvent>> held_;
};

// Drops what the client sends while `swallow` is set, as a write lost on its way would be.
class SwallowingTransport final : public engine::net::ClientTransport {
public:
    // Keeps a reference to the flag, not a copy, so a test can switch the loss on and off after
    // the transport was created. The flag must outlive the transport's last Send.
    SwallowingTransport(std::unique_ptr<engine::net::ClientTransport> inner, const bool& swallow)
        : inner_(std::move(inner)), swallow_(swallow) {}
    bool Connect(const std::string& host, std::uint16_t port) override { return inner_->Connect(host, port); }
    void Send(std::span<const std::uint8_t> bytes, engine::net::Channel channel) override {
        // The loss is silent: the caller gets no error, and receiving goes on as before.
        if (!swallow_) inner_->Send(bytes, channel);
    }
    bool Poll(engine::net::TransportEvent& event) override { return inner_->Poll(event); }
    void Flush() override { inner_->Flush(); }
    void Disconnect() override { inner_->Disconnect(); }

private:
    std::unique_ptr<engine::net::ClientTransport> inner_;
    const bool& swallow_;
};

// Reads the score as the current client sees it, so with several clients it has to run inside the
// harness's On.
std::int32_t AlphaScore() { return TeamScore::GetTeamScore(Team::Alpha); }

// Three clients of team Alpha in one room whose Alpha score is 10, each with the service hub and an
// Alpha TeamScore enabled by a spawn.
class ThreeScorers : public ::testing::Test {
protected:
    // The order matters: transports are chosen and the score objects built before connecting, the
    // room is filled before the score is set, and the team is set before the spawn is announced.
    // The late client is index 2 and the swallowing one index 1.
    void Open(double lateClientDelay = 0.0, bool swallowingClient1 = false) {
        if (swallowingClient1)
            h.On(1, [&] {
                Network::settings().transportFactory = [this] {
                    return std::make_unique<SwallowingTransport>(h.network().CreateClient(), swallow);
                };
            });
        if (lateClientDelay > 0.0)
            h.On(2, [&] {
                // The delay is copied because the factory stays in the settings and can be called
                // after Open has returned.
                Network::settings().transportFactory = [this, lateClientDelay] {
                    return std::make_unique<LateTransport>(h.network().CreateClient(), lateClientDelay);
                };
            });
        for (int i = 0; i < h.size(); ++i)
            h.On(i, [&] {
                auto& go = GameObject::Create("Score");
                go.SetActive(false);   // wakes with its team set, as a scene builds it
                go.AddComponent<QuorelCallbacks>();
                auto& score = go.AddComponent<TeamScore>();
                score._team = Team::Alpha;
                go.SetActive(true);
                // Filled in client order, so scores[i] belongs to client i.
                scores.emplace_back(&score);
            });
        ASSERT_TRUE(h.ConnectAll());
        h.On(0, [] {
            engine::net::RoomOptions options;
            TeamScore::PrepareRoomProperties(options.customProperties);
            Network::CreateRoom("match", options);
        });
        ASSERT_TRUE(Run([&] { return h.InRoom(0); }));
        for (int i = 1; i < h.size(); ++i) h.On(i, [] { Network::JoinRoom("match"); });
        // Being in the room is not enough: each client must also list all three players before the
        // score is written.
        ASSERT_TRUE(Run([&] {
            for (int i = 0; i < h.size(); ++i)
                if (!h.InRoom(i) || h.On(i, [] { return Network::players().size(); }) != 3u) return false;
            return true;
        }));
        h.On(0, [] { Network::SetRoomProperties({{TeamScore::GetScoreProperty(Team::Alpha), std::int32_t{10}}}); });
        for (int i = 0; i < h.size(); ++i)
            h.On(i, [] {
                PawnInfo::SetLocalPlayerTeam(Team::Alpha);
                GameEvents::NotifyLocalPlayerSpawned();
            });
        // A missing key reads as 0, so seeing 10 proves that the write has reached every client.
        ASSERT_TRUE(Run([&] { return AllSee(10); }));
    }
    // Tests the condition before the first step and once more after the last, so a condition
    // already true costs no frame. It steps until something holds, while h.Run steps a fixed
    // number of frames.
    template <class F>
    bool Run(F&& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Step() { h.Step(); }
    bool AllSee(std::int32_t score) {
        for (int i = 0; i < h.size(); ++i)
            if (h.On(i, [] { return AlphaScore(); }) != score) return false;
        return true;
    }
    // Equal scores alone do not show that a test has settled, because a client could still hold
    // points or wait for a write that would change the total later.
    bool NothingPending() {
        for (int i = 0; i < h.size(); ++i)
            if (scores[i]->PointsToSend() != 0 || scores[i]->Sending()) return false;
        return true;
    }
    void Kill(int client) {
        h.On(client, [] { GameEvents::NotifyLocalPlayerDidKill(); });
    }

    RoomHarness h{3};
    bool swallow = false;
    std::vector<engine::Handle<TeamScore>> scores;
};

}  // namespace

TEST_F(ThreeScorers, KillsMadeInOneFrameAllCount) {
    Open();
    // No frame passes between the kills, so all three clients start from 10. If each simply wrote
    // 11, two kills would be lost; 13 shows that the clashing writes were resolved.
    for (int i = 0; i < 3; ++i) Kill(i);
    ASSERT_TRUE(Run([&] { return AllSee(13) && NothingPending(); }));
    // The extra frames give a repeated write time to push the score past 13.
    h.Run(120);
    EXPECT_TRUE(AllSee(13)) << "no kill counted twice";
}

TEST_F(ThreeScorers, KillsMadeInFramesOfTheirOwnAllCount) {
    Open();
    for (int i = 0; i < 3; ++i) {
        Kill(i);
        // The frame in between lets one client's write set out before the next client scores.
        Step();
    }
    ASSERT_TRUE(Run([&] { return AllSee(13) && NothingPending(); }));
    h.Run(120);
    EXPECT_TRUE(AllSee(13));
}

TEST_F(ThreeScorers, AClientThatHearsEverything200MillisecondsLateCountsItsKillOnce) {
    Open(0.2);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) Kill(i);
        Step();
        Kill(2);   // the late client scores again while its first write is in flight
    }
    // Each of the three rounds has one kill per client and a second one by client 2, so 3 * 4 = 12
    // points come on top of the 10.
    ASSERT_TRUE(Run([&] { return AllSee(10 + 12) && NothingPending(); }));
    h.Run(120);
    EXPECT_TRUE(AllSee(22));
}

TEST_F(ThreeScorers, AKillDuringAWriteInFlightGoesOutAsASecondWrite) {
    Open();
    std::vector<PropertyMap> writes;
    // The address of `writes` is the key under which the listener is removed again. The listener
    // refers to that local vector, so it must be gone before the test returns.
    h.On(0, [&] { QuorelCallbacks::RoomPropertiesChanged->Add(&writes, [&](const PropertyMap& p) { writes.push_back(p); }); });
    Kill(0);
    Step();
    ASSERT_TRUE(scores[0]->Sending());
    Kill(0);
    // Points leave the count only once their write is confirmed, so the one in flight and the new
    // one add up to 2.
    EXPECT_EQ(scores[0]->PointsToSend(), 2) << "the second kill waits for the first write";
    ASSERT_TRUE(Run([&] { return AllSee(12) && NothingPending(); }));
    // The second point must not be merged into the first write or sent twice: exactly two changes
    // arrive, 10 + 1 = 11 and then 12.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].at("_1"), engine::net::PropertyValue(std::int32_t{11}));
    EXPECT_EQ(writes[1].at("_1"), engine::net::PropertyValue(std::int32_t{12}));
    h.On(0, [&] { QuorelCallbacks::RoomPropertiesChanged->Remove(&writes); });
}

TEST_F(ThreeScorers, AWriteThatNeverComesBackIsSentAgainAfterTheTimeout) {
    Open(0.0, true);
    swallow = true;   // client 1's next sends never reach the server
    Kill(1);
    Step();
    // The write counts as being sent although its bytes were dropped, since the client can only
    // tell from the missing answer.
    ASSERT_TRUE(scores[1]->Sending());
    swallow = false;
    // Stops one second short of the timeout. A retry before that would already have raised the
    // score, as the transport lets traffic through again.
    h.clients().RunFor(TeamScore::kWriteTimeout - 1.f);
    EXPECT_TRUE(AllSee(10));
    EXPECT_TRUE(scores[1]->Sending()) << "still waiting within the timeout";
    ASSERT_TRUE(Run([&] { return AllSee(11) && NothingPending(); }, 600));
    h.Run(120);
    EXPECT_TRUE(AllSee(11));
}

TEST_F(ThreeScorers, AKillForAnotherTeamIsNotCounted) {
    Open();
    h.On(0, [] { PawnInfo::SetLocalPlayerTeam(Team::Beta); });
    // The team change has to be readable on client 0 before the kill, or the kill could still
    // count for Alpha.
    ASSERT_TRUE(Run([&] { return h.On(0, [] { return PawnInfo::GetLocalPlayerTeam() == Team::Beta; }); }));
    Kill(0);
    h.Run(60);
    EXPECT_TRUE(AllSee(10));
    EXPECT_TRUE(NothingPending());
}

TEST(TeamScoreKeys, ReadZeroOutsideARoomAndForAMissingKey) {
    test::ClientHarness clients{1};
    // A key is a prefix and the team's number, 1 for Alpha and 2 for Beta: "_" for the score and
    // "^" for the player who scored.
    EXPECT_EQ(TeamScore::GetScoreProperty(Team::Beta), "_2");
    EXPECT_EQ(TeamScore::GetScoringPlayerProperty(Team::Alpha), "^1");
    EXPECT_EQ(TeamScore::GetTeamScore(Team::Alpha), 0);
    auto& score = GameObject::Create("Score").AddComponent<TeamScore>();
    // Without a scoring player on record the id is -1, which no player in these tests has.
    EXPECT_EQ(score.LastScoringPlayerId(), -1);
}

TEST(TeamScoreOffline, ScoresRiseAtOnce) {
    test::ClientHarness clients{1};
    Network::SetOfflineMode(true);
    engine::net::RoomOptions options;
    TeamScore::PrepareRoomProperties(options.customProperties);
    Network::CreateRoom("offline", options);
    // One frame is enough for the offline room to be entered.
    clients.Step();
    ASSERT_TRUE(Network::inRoom());
    auto& go = GameObject::Create("Score");
    go.SetActive(false);
    go.AddComponent<QuorelCallbacks>();
    auto& score = go.AddComponent<TeamScore>();
    score._team = Team::Alpha;
    go.SetActive(true);
    PawnInfo::SetLocalPlayerTeam(Team::Alpha);
    GameEvents::NotifyLocalPlayerSpawned();

    GameEvents::NotifyLocalPlayerDidKill();
    clients.Step();
    EXPECT_EQ(TeamScore::GetTeamScore(Team::Alpha), 1) << "a local kill by the next frame";
    // No step follows, so the bot's point must be readable as soon as the call returns, unlike the
    // local kill, which is given a frame.
    TeamScore::IncreaseBotScore();
    EXPECT_EQ(TeamScore::GetTeamScore(Team::Beta), 1) << "a bot's kill at once";
    clients.Run(10);
    EXPECT_EQ(TeamScore::GetTeamScore(Team::Alpha), 1);
    EXPECT_EQ(score.PointsToSend(), 0);
    EXPECT_FALSE(score.Sending());
}
