/*
 * Checks the timing and map choices around a match: the round clock, the room lock, the map
 * rotation and the driver's wait for the lobby. The clock keeps no running count in these tests;
 * the round's end time is a room property, and the remaining seconds follow from it and the
 * engine's time. An offline room holds that property without a server, while the lock test uses a
 * harness with a real room.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/match/LockRoom.h"
#include "game/match/RoomJoiner.h"
#include "game/match/RoomTimer.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/RoomHarness.h"
#include "tests/support/SilentTransport.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;

namespace {

// An offline room with a round clock of `duration` seconds on the engine's time.
class OfflineClock : public ::testing::Test {
protected:
    void SetUp() override {
        Network::SetOfflineMode(true);
        Network::CreateRoom("", {});
    }
    // The clock copies its duration when it wakes, as the scene builder sets it first.
    void WithDuration(int seconds) {
        // A component added to an active object wakes at once and would copy the default duration,
        // so the object stays inactive until the field is set.
        auto& go = GameObject::Create("Clock");
        go.SetActive(false);
        timer = &go.AddComponent<RoomTimer>();
        timer->_roundDuration = seconds;
        go.SetActive(true);
        timer->SetSingleplayer(true);
    }
    // The end time is stored as a double. The type matters, because a value of another type counts
    // as no end time at all.
    void EndIn(double secondsLeft) {
        Network::SetRoomProperties({{RoomTimer::RoundEndTimePropertyName, engine::Time::timeAsDouble() + secondsLeft}});
    }

    test::ClientHarness clients{1};
    RoomTimer* timer = nullptr;
};

}  // namespace

TEST_F(OfflineClock, CountsWholeSecondsLeftCutTowardZero) {
    WithDuration(60);
    // Moves the clock off its start, so an end time is not by chance the same number as the
    // seconds left.
    clients.Run(30);
    // The fraction is dropped, not rounded: 44.9 gives 44 and 0.9 gives 0. An end time already 3 s
    // past gives 0, not -3.
    const struct {
        double left;
        int expected;
    } cases[] = {{45.0, 45}, {44.9, 44}, {0.9, 0}, {0.0, 0}, {-3.0, 0}};
    for (const auto& c : cases) {
        EndIn(c.left);
        EXPECT_EQ(timer->TimeToRoundEnd(), c.expected) << c.left << " s left";
    }
}

TEST_F(OfflineClock, DoesNotRunWithoutAnEndTimeOrWithOneOfAnotherType) {
    WithDuration(60);
    EXPECT_FALSE(RoomTimer::IsRunning());
    // Without an end time the clock reports the full duration and no time since the start, as if
    // the round were just about to begin.
    EXPECT_EQ(timer->TimeToRoundEnd(), 60);
    EXPECT_EQ(RoomTimer::TimeSinceRoundStart(), 0.f);
    Network::SetRoomProperties({{RoomTimer::RoundEndTimePropertyName, std::string("soon")}});
    EXPECT_FALSE(RoomTimer::IsRunning()) << "a value another client wrote with the wrong type counts as absent";
    EXPECT_EQ(timer->TimeToRoundEnd(), 60);
}

TEST_F(OfflineClock, TryStartWritesTheEndTimeOnTheEnginesClock) {
    WithDuration(30);
    // Time passes before the start, so the full 30 s below prove that the end is counted from the
    // call.
    clients.Run(60);
    timer->TryStart();
    ASSERT_TRUE(RoomTimer::IsRunning());
    EXPECT_EQ(timer->TimeToRoundEnd(), 30);
    // 30 - 10.5 leaves 19.5 s, cut to 19. The elapsed time gets a tolerance because time advances
    // in whole frames.
    clients.RunFor(10.5f);
    EXPECT_EQ(timer->TimeToRoundEnd(), 19);
    EXPECT_NEAR(RoomTimer::TimeSinceRoundStart(), 10.5f, 0.05f);
    engine::Time::SetTimeScale(0.0001f);
    // At this scale 5 s add only about 0.0005 s to the engine's time, so 19.5 s still cut to 19.
    // On an unscaled clock the result would be 14.
    clients.RunFor(5.f);
    EXPECT_EQ(timer->TimeToRoundEnd(), 19) << "the offline pause holds the round";
}

TEST(RoomLock, LocksAtTheFirstCheckOnlyForRoundsShorterThanFortyFiveSeconds) {
    // The two durations sit on either side of the limit: 44 must lock the room, 45 must leave it
    // open.
    for (const int duration : {44, 45}) {
        test::RoomHarness h{1};
        ASSERT_TRUE(h.ConnectAll());
        h.On(0, [] { Network::CreateRoom("", {}); });
        ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
        h.On(0, [&] {
            auto& go = GameObject::Create("Clock");
            auto& timer = go.AddComponent<RoomTimer>();
            timer._roundDuration = duration;
            go.AddComponent<LockRoom>()._roomTimer = &timer;
        });
        h.Run(3);
        const bool open = h.On(0, [] { return Network::room()->isOpen && Network::room()->isVisible; });
        EXPECT_EQ(open, duration >= 45) << duration << " s round, not yet running";
    }
}

TEST(MapRotation, RefusesToStartWithoutAPlayableMap) {
    test::ClientHarness clients{1};
    const auto descriptor = [](int sceneNr, bool inDebug) {
        auto d = std::make_shared<LevelDescriptor>();
        d->SceneNr = sceneNr;
        d->EnabledInDebugMode = inDebug;
        return d;
    };
    // Caught by hand rather than with EXPECT_THROW, because the message must also name the asset
    // folder to look in.
    try {
        // The second argument selects debug mode, where a map not enabled for it is dropped. The
        // only map goes, and the rotation is left empty.
        RoomJoiner::ShuffledSceneNrs({descriptor(1, false)}, true);
        FAIL() << "an empty rotation was accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("LevelDescriptors"), std::string::npos) << e.what();
    }
    EXPECT_THROW(RoomJoiner::ShuffledSceneNrs({}, false), engine::AssetError);
    // The largest number 8 bits can hold is 255, so 256 is refused rather than written as a
    // wrapped 0.
    EXPECT_THROW(RoomJoiner::ShuffledSceneNrs({descriptor(256, true)}, false), engine::AssetError) << "\"lv\" holds 8 bits";
    EXPECT_EQ(RoomJoiner::ShuffledSceneNrs({descriptor(1, false)}, false).size(), 1u) << "release builds keep every map";
}

TEST(MapRotation, EachNewRoomTakesTheNextMapAndTheRotationWrapsInTheSameOrder) {
    test::ClientHarness clients{1};
    Network::SetOfflineMode(true);
    auto& joiner = GameObject::Create("Joiner").AddComponent<RoomJoiner>();
    const auto rotation = RoomJoiner::RandomlyOrderedSceneNrs();
    ASSERT_EQ(rotation.size(), 2u) << "the two maps of assets/LevelDescriptors";
    std::vector<int> written;
    // Four rooms over two maps go round the rotation twice, which shows that the order is not
    // shuffled again at the wrap.
    for (int room = 0; room < 4; ++room) {
        joiner.JoinRoom();
        ASSERT_TRUE(joiner.Finished()) << "offline the join completes in the call";
        ASSERT_TRUE(joiner.JoinedRoomLevelName().has_value());
        written.push_back(*Network::FindRoomProperty(RoomJoiner::LevelPropertyName)->get_if<std::uint8_t>());
        // The room must be left, so that the next JoinRoom makes a new one and takes the next map.
        Network::LeaveRoom();
    }
    EXPECT_EQ(written, (std::vector<int>{rotation[0], rotation[1], rotation[0], rotation[1]}));
}

TEST(MatchDriver, StopsWaitingForTheLobbyWhenTheConnectorGivesUp) {
    test::PrepareMatchFlow(60);
    test::ClientHarness clients{1};
    Network::settings().transportFactory = [] { return std::make_unique<test::SilentTransport>(); };
    engine::SceneManager::LoadScene("MainScene");
    // 29.5 s stay inside the connector's limit; one second more makes 30.5 s, by when the driver
    // must have noticed and changed the scene.
    clients.RunFor(29.5f);
    EXPECT_EQ(test::ActiveSceneName(), "MainScene") << "still within the connector's 30 s";
    clients.RunFor(1.f);
    EXPECT_EQ(test::ActiveSceneName(), "ConnectionLostScene");
}
