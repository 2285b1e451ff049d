#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/StateStream.h"
#include "game/character/pawn/PawnConfig.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnInterpolation.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/match/QuorelConnector.h"
#include "tests/game/character/pawn/RoundRoom.h"

using namespace torvex;
using engine::Mathf;
using engine::Vector3;
using engine::net::Network;

namespace {

// A square walk in the open south-east corner of Map1, well clear of walls and crates.
const std::vector<Vector3> kSquare = {{16.f, 0.f, -14.f}, {26.f, 0.f, -14.f}, {26.f, 0.f, -26.f}, {16.f, 0.f, -26.f}};
const Vector3 kSquareCentre{21.f, 0.05f, -20.f};

// One frame of the owner's wishes: full speed ahead, the view turned part of the way to `goal`.
MovementCommand SteerTowards(const PawnMovement& pawn, const Vector3& goal, float maxTurn) {
    const Vector3 p = pawn.Position();
    const float wanted = std::atan2(goal.x - p.x, goal.z - p.z) * Mathf::Rad2Deg;
    const float turn = Mathf::Clamp(0.15f * Mathf::DeltaAngle(pawn.transform().eulerAngles().y, wanted), -maxTurn, maxTurn);
    return MovementCommand{.horizontal = 0.f, .vertical = 1.f, .mouseX = turn, .mouseY = 0.f, .jumpPressed = false};
}

// Owner client 0 walks a route; client 1 plays it back. The pawn as shown on client 1 is sampled in
// the frames in which the playback placed it, and compared with where the owner was `lag` seconds
// before on the shared clock.
struct FollowResult {
    test::PathRecord path;
    std::vector<std::pair<double, Vector3>> shown;
    int frames = 0;
    bool observed = false;

    int placements() const { return static_cast<int>(shown.size()); }
    float MaxError(double lag) const {
        float worst = 0.f;
        for (const auto& [time, position] : shown) worst = std::max(worst, Vector3::Distance(position, path.At(time - lag)));
        return worst;
    }
    // The farthest the pawn was shown from the stretch of path that the owner walked in the `window`
    // seconds before `lag` ago: where a playback that ran out of records waits, the owner has been.
    float MaxDistanceFromDelayedPath(double lag, double window) const {
        float worst = 0.f;
        for (const auto& [time, position] : shown)
            worst = std::max(worst, path.DistanceToPath(position, time - lag - window, time - lag + 0.02));
        return worst;
    }
    // The share of placements within `distance` of where the owner was `lag` seconds before.
    float ShareOnTime(double lag, float distance) const {
        int within = 0;
        for (const auto& [time, position] : shown) within += Vector3::Distance(position, path.At(time - lag)) < distance;
        return shown.empty() ? 0.f : static_cast<float>(within) / static_cast<float>(shown.size());
    }
};

class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(round.Start());
        owner = round.Spawn(0);
        room().On(0, [&] { Movement(owner).ForcePosition(kSquare[0] + Vector3(0.f, 0.05f, 0.f)); });

    }

    test::RoomHarness& room() { return round.room(); }
    static PawnMovement& Movement(int viewId) { return test::RoundRoom::Part<PawnMovement>(viewId); }

    // Walks round the closed route for `warmUp` seconds, then samples for `seconds`. The owner steers
    // at a point 3 units ahead on the route, its view turning at most `maxTurn` degrees a frame.
    FollowResult Follow(float warmUp, float seconds, const std::vector<Vector3>& route = kSquare, float maxTurn = 8.f) {
        FollowResult result;
        std::size_t leg = 0;   // the route runs from route[leg] to route[leg + 1] here
        const auto point = [&](std::size_t i) { return route[i % route.size()]; };
        const int warmFrames = static_cast<int>(warmUp * 60.f);
        const int allFrames = warmFrames + static_cast<int>(seconds * 60.f);
        for (int frame = 0; frame < allFrames; ++frame) {
            room().On(0, [&] {
                PawnMovement& pawn = Movement(owner);
                const Vector3 p = pawn.Position();
                float along = 0.f;
                for (;;) {   // how far along the current leg the pawn is, moving on past finished legs
                    const Vector3 a = point(leg), ab = point(leg + 1) - a;
                    const float length = std::hypot(ab.x, ab.z);
                    along = ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / length;
                    if (along < length) break;
                    leg = (leg + 1) % route.size();
                }
                float ahead = std::max(along, 0.f) + 3.f;
                std::size_t i = leg;
                for (float length; ahead > (length = Vector3::Distance(point(i), point(i + 1))); ++i) ahead -= length;
                const Vector3 goal = point(i) + (point(i + 1) - point(i)).normalized() * ahead;
                pawn.Command = SteerTowards(pawn, goal, maxTurn);
            });
            room().Step();
            room().On(0, [&] { result.path.Add(Network::time(), Movement(owner).Position()); });
            if (frame < warmFrames) continue;
            room().On(1, [&] {
                ++result.frames;
                result.observed = test::RoundRoom::Part<PawnInterestManagement>(owner).IsObserved();
                if (test::RoundRoom::Part<PawnInterpolation>(owner).PositionReady())
                    result.shown.emplace_back(Network::time(), Movement(owner).Position());
            });
        }
        return result;
    }

    // How far the owner walks between two records.
    static float RecordSpacing() { return PawnConfig{}.speed / QuorelConnector::kStreamRate; }

    test::RoundRoom round{2};
    int owner = 0;
};

}  // namespace

TEST_F(Playback, AFarRemotePawnFollowsTheOwnersPathFourTenthsOfASecondBehind) {
    const FollowResult r = Follow(3.f, 8.f);
    EXPECT_FALSE(r.observed) << "client 1 has no pawn of its own";
    EXPECT_GT(r.placements(), 8 * 4);
    const float error = r.MaxError(PawnInterpolation::kDelay);
    EXPECT_LT(error, RecordSpacing());
    EXPECT_GT(r.MaxError(PawnInterpolation::kObservedDelay), error);
    std::printf("far: max error %.3f (against 0.2 s: %.3f), %d placements in %d frames\n", error,
                r.MaxError(PawnInterpolation::kObservedDelay), r.placements(), r.frames);
}

TEST_F(Playback, ANearRemotePawnFollowsTwoTenthsOfASecondBehind) {
    const int watcher = round.Spawn(1);
    room().On(1, [&] { Movement(watcher).ForcePosition(kSquareCentre); });
    const FollowResult r = Follow(4.5f, 8.f);
    EXPECT_TRUE(r.observed) << "client 1's pawn stands inside the square";
    const float error = r.MaxError(PawnInterpolation::kObservedDelay);
    EXPECT_LT(error, RecordSpacing());
    EXPECT_GT(r.MaxError(PawnInterpolation::kDelay), error);
    std::printf("near: max error %.3f (against 0.4 s: %.3f), %d placements in %d frames\n", error,
                r.MaxError(PawnInterpolation::kDelay), r.placements(), r.frames);
}

TEST_F(Playback, UnseenRemotePawnsArePlacedAtMostFiveTimesASecond) {
    room().On(1, [] {
        for (engine::Camera* camera : engine::Object::FindObjectsOfType<engine::Camera>()) camera->cullingMask = 0;
    });
    const FollowResult r = Follow(2.f, 6.f);
    EXPECT_LE(r.placements(), 6 * 5 + 1);
    EXPECT_GT(r.placements(), 6 * 4);
}

// A loop across Map1: up the south ramp, over the centre platform, down the north ramp into the far
// spawn area, round and back south under the west bridge, round again; turning at most 90 degrees a
// second, as a player does in a walk.
TEST_F(Playback, OverALossyDelayedLinkARemotePawnStaysWithinHalfAUnitOfTheOwnersDelayedPathAcrossTheMap) {
    const std::vector<Vector3> route = {{16.f, 0.f, -14.f}, {0.f, 0.f, -20.f}, {0.f, 0.f, -12.f}, {0.f, 3.f, -4.f},
                                        {0.f, 3.f, 4.f},    {0.f, 0.f, 12.f},  {0.f, 0.f, 19.f},  {-4.f, 0.f, 23.f},
                                        {-8.f, 0.f, 19.f},  {-8.f, 0.f, -18.f}, {-4.f, 0.f, -23.f}, {0.f, 0.f, -20.f}};
    room().network().SetUnreliableLoss(0.05);
    room().network().SetDelay(0.05);
    // How long a record takes from the owner to client 1, measured on the shared clock.
    struct TransitLog final : engine::Behaviour, engine::net::IStreamObserver {
        double total = 0.0;
        int count = 0;
        void OnStateStream(engine::net::StateStream&, const engine::net::StreamInfo& info) override {
            total += Network::time() - info.sentTime;
            ++count;
        }
    };
    TransitLog* transit = room().On(1, [&] {
        auto* view = Network::FindView(owner);
        auto& log = view->gameObject().AddComponent<TransitLog>();
        view->AddObserved(log);
        return &log;
    });
    const FollowResult r = Follow(3.f, 30.f, route, 1.5f);
    ASSERT_GT(transit->count, 30 * 2);
    const double lag = PawnInterpolation::kDelay + transit->total / transit->count;
    float highest = 0.f, reach = 0.f;
    for (const auto& [time, position] : r.shown) {
        highest = std::max(highest, position.y);
        reach = std::max(reach, position.z);
    }
    EXPECT_GT(highest, 3.f) << "the walk went over the platform";
    EXPECT_GT(reach, 20.f) << "and reached the far spawn area";
    // A lost record leaves the playback waiting at the newest pose until the next one arrives (nothing
    // is extrapolated), so timing slips there; where it shows the pawn, the owner has walked.
    const float offPath = r.MaxDistanceFromDelayedPath(lag, 1.5);
    EXPECT_LT(offPath, 0.5f);
    const float onTime = r.ShareOnTime(lag, 0.5f);
    EXPECT_GT(onTime, 0.8f);
    const float error = r.MaxError(lag);
    std::printf("lossy: %d records received, mean transit %.3f s, %llu of %llu packets lost; off the delayed path at "
                "most %.3f; %.0f%% of placements within 0.5 of the owner %.3f s before, at worst %.3f off\n",
                transit->count, transit->total / transit->count,
                static_cast<unsigned long long>(room().network().packetsLost()),
                static_cast<unsigned long long>(room().network().packetsSent()), offPath, onTime * 100.f, lag, error);
}
