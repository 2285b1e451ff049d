#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/StateStream.h"
#include "engine/physics/Physics.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnFallExtrapolation.h"
#include "game/character/pawn/PawnFootsteps.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnSync.h"
#include "tests/game/character/pawn/RoundRoom.h"

using namespace torvex;
using engine::Vector3;
using engine::net::Network;
using engine::net::PropertyArray;
using engine::net::StateStream;
using engine::net::StreamInfo;
using Fall = PawnFallExtrapolation::State;

namespace {

// Client 0's pawn, seen on client 1, fed with records made by the test: the owner's own stream is off,
// so the records below are the only ones client 1 receives.
class RemoteRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(round.Start());
        owner = round.Spawn(0);
        ownerId = round.match.PlayerId(0);
        room().On(0, [&] { engine::net::Network::FindView(owner)->synchronization = engine::net::StreamMode::Off; });
        room().Run(10);
        start = room().On(1, [] { return static_cast<std::uint32_t>(Network::time() * 1000.0); });
    }

    test::RoomHarness& room() { return round.room(); }

    // Hands client 1's pawn a record stamped `ms` after the fixture's start, as the service would.
    void Receive(const PawnSync::Record& record, std::uint32_t ms, std::optional<int> sender = std::nullopt) {
        room().On(1, [&] {
            PropertyArray values;
            StateStream writer(true, values);
            PawnSync::Write(writer, record);
            StateStream reader(false, values);
            const std::uint32_t stamp = start + ms;
            StreamInfo info{sender.value_or(ownerId), stamp / 1000.0, stamp, Network::FindView(owner)};
            test::RoundRoom::Part<PawnSync>(owner).OnStateStream(reader, info);
        });
    }
    static PawnSync::Record At(Vector3 p, std::uint8_t flags = 0, std::optional<float> landing = std::nullopt) {
        PawnSync::Record r;
        r.position = p;
        r.yaw = 90.f;
        r.flags = flags;
        r.landingY = landing;
        return r;
    }
    template <class T>
    T& On1() {
        return *room().On(1, [&] { return &test::RoundRoom::Part<T>(owner); });
    }
    Vector3 Shown() {
        return room().On(1, [&] { return test::RoundRoom::Part<PawnMovement>(owner).Position(); });
    }

    test::RoundRoom round{2};
    int owner = 0;
    int ownerId = 0;
    std::uint32_t start = 0;
};

}  // namespace

TEST_F(RemoteRecords, OlderAndRepeatedRecordsChangeNoFlagsAndOlderPosesNeverShow) {
    const Vector3 a{20.f, 0.05f, -20.f};
    Receive(At(a, PawnSync::kJumpingFlag | PawnSync::kSnipingFlag), 1000);
    EXPECT_TRUE(On1<PawnAnimations>().IsJumping());
    EXPECT_TRUE(On1<PawnAnimations>().IsSniping);

    // Stamped earlier, and stamped the same: neither touches the flags.
    Receive(At({5.f, 0.05f, 5.f}, PawnSync::kClimbingUpFlag | PawnSync::kFallingFlag, 0.05f), 500);
    Receive(At(a, PawnSync::kClimbingUpFlag | PawnSync::kFallingFlag, 0.05f), 1000);
    EXPECT_TRUE(On1<PawnAnimations>().IsJumping());
    EXPECT_TRUE(On1<PawnAnimations>().IsSniping);
    EXPECT_FALSE(On1<PawnAnimations>().IsClimbing());
    EXPECT_FALSE(On1<PawnFootsteps>().IsRemoteFalling);
    EXPECT_FALSE(On1<PawnFallExtrapolation>().falling);
    EXPECT_EQ(On1<PawnMovement>().ClimbingState(), ClimbState::NotClimbing);

    // The older pose was refused by the ring: played back, the pawn stands at the newest one only.
    for (int i = 0; i < 90; ++i) {
        room().Step();
        EXPECT_GT(Vector3::Distance(Shown(), {5.f, 0.05f, 5.f}), 1.f);
    }
    EXPECT_LT(Vector3::Distance(Shown(), a), 0.02f);
    EXPECT_EQ(PawnSync::ForeignRecords(), 0);
}

TEST_F(RemoteRecords, RecordsFromAnyoneButTheOwnerAreIgnoredAndCounted) {
    const Vector3 a{20.f, 0.05f, -20.f};
    Receive(At(a), 1000);
    const int stranger = round.match.PlayerId(1);
    Receive(At({0.f, 0.05f, 0.f}, PawnSync::kClimbingUpFlag), 2000, stranger);
    EXPECT_FALSE(On1<PawnAnimations>().IsClimbing());
    room().Run(120);
    EXPECT_LT(Vector3::Distance(Shown(), a), 0.02f);
    EXPECT_EQ(room().On(1, [] { return PawnSync::ForeignRecords(); }), 1);
    // A later record of the owner still counts: the stranger's stamp took nothing from it.
    Receive(At(a, PawnSync::kClimbingUpFlag), 1500);
    EXPECT_TRUE(On1<PawnAnimations>().IsClimbing());
}

TEST_F(RemoteRecords, AMalformedRecordIsDroppedAndCounted) {
    room().On(1, [&] {
        PropertyArray values{std::int16_t{1}, std::int16_t{2}, std::uint8_t{0}};
        StateStream reader(false, values);
        StreamInfo info{ownerId, (start + 1000) / 1000.0, start + 1000, Network::FindView(owner)};
        test::RoundRoom::Part<PawnSync>(owner).OnStateStream(reader, info);
        EXPECT_EQ(PawnSync::MalformedRecords(), 1);
    });
}

// The owner drops from the centre platform (3.05) to the floor (0.05): the landing height comes with
// the first falling record, the landing record 0.8 s later.
TEST_F(RemoteRecords, AFallIsExtrapolatedUnderGravityAndLandsOnThePredictedHeight) {
    const float top = 3.05f, floor = 0.05f;
    Receive(At({0.f, top, 0.f}), 1000);
    Receive(At({0.f, top, 0.f}), 1100);
    room().Run(70);   // played back on the platform
    ASSERT_NEAR(Shown().y, top, 0.01f);

    Receive(At({0.f, top - 0.05f, 0.f}, PawnSync::kFallingFlag, floor), 2300);
    std::vector<float> heights;
    for (int i = 0; i < 48; ++i) {   // 0.8 s
        room().Step();
        heights.push_back(Shown().y);
    }
    // Not before 0.2 s; then ever faster, never below the landing height.
    EXPECT_NEAR(heights[10], top, 0.06f);
    EXPECT_EQ(On1<PawnFallExtrapolation>().CurrentState(), Fall::Falling);
    for (std::size_t i = 14; i + 1 < heights.size(); ++i) {
        EXPECT_LE(heights[i + 1], heights[i]);
        EXPECT_GE(heights[i], floor - 0.001f);
    }
    const float dropped = heights[12 + 24] - heights[12 + 30];   // 0.1 s about 0.5 s into the fall
    EXPECT_GT(dropped, 0.25f) << "about g x 0.5 s x 0.1 s";
    EXPECT_TRUE(On1<PawnAnimations>().IsFalling());

    Receive(At({0.f, floor, 0.f}), 3100);
    room().Run(30);
    EXPECT_NEAR(Shown().y, floor, 0.06f);
    EXPECT_FALSE(On1<PawnAnimations>().IsFalling());
    room().Run(90);
    EXPECT_EQ(On1<PawnFallExtrapolation>().CurrentState(), Fall::NotFalling);
    EXPECT_NEAR(Shown().y, floor, 0.01f);
}

TEST_F(RemoteRecords, AFallShorterThanTwoTenthsOfASecondIsLeftToThePlayback) {
    Receive(At({0.f, 3.05f, 0.f}), 1000);
    room().Run(70);
    Receive(At({0.f, 3.f, 0.f}, PawnSync::kFallingFlag, 0.05f), 2000);
    float lowest = 10.f;
    for (int i = 0; i < 66; ++i) {
        if (i == 6) Receive(At({0.f, 3.05f, 0.f}), 2100);   // the flag clears after 0.1 s
        room().Step();
        lowest = std::min(lowest, Shown().y);
    }
    EXPECT_GT(lowest, 2.99f);
    EXPECT_EQ(On1<PawnFallExtrapolation>().CurrentState(), Fall::NotFalling);
}

TEST_F(RemoteRecords, AFallWhoseRecordIsFarFromThePawnStartsFromTheRecordsHeight) {
    Receive(At({0.f, 10.f, 0.f}), 1000);
    room().Run(70);
    // The owner is already 4 units lower than the pawn shows when its first falling record arrives.
    Receive(At({0.f, 6.f, 0.f}, PawnSync::kFallingFlag, 0.05f), 2000);
    // Once the record is played (its delivery waits for the server's relay tick), the fall starts there.
    for (int i = 0; i < 30 && On1<PawnFallExtrapolation>().CurrentState() != Fall::Falling; ++i) room().Step();
    ASSERT_EQ(On1<PawnFallExtrapolation>().CurrentState(), Fall::Falling);
    EXPECT_NEAR(Shown().y, 6.f, 0.1f);
}

TEST_F(RemoteRecords, AFallWithoutALandingHeightStaysWithinTheProbeDepthOfTheOwnersHeight) {
    Receive(At({0.f, 3.05f, 0.f}), 1000);
    room().Run(70);
    Receive(At({0.f, 3.f, 0.f}, PawnSync::kFallingFlag), 2000);
    float lowest = 10.f;
    for (int i = 0; i < 5 * 60; ++i) {
        room().Step();
        lowest = std::min(lowest, Shown().y);
        EXPECT_TRUE(std::isfinite(Shown().y));
    }
    EXPECT_LT(lowest, 0.f) << "it does fall";
    EXPECT_GE(lowest, 3.f - PawnFallExtrapolation::kUnknownLandingDepth - 0.001f);
    Receive(At({0.f, -2.f, 0.f}), 2500);
    room().Run(120);
    EXPECT_NEAR(Shown().y, -2.f, 0.06f);
}
