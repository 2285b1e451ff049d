/*
 * Walks navigation agents over a small test arena and checks where they go, how fast, and what
 * they report on the way. The fixture tests drive one world through setting a destination,
 * stepping frames and reading the agent back; they cover arrival, refused destinations, warping,
 * stopping, disabling, outside movement and rebuilding the mesh. The later tests run the same walk
 * on two clients in step and compare positions and velocities bit for bit. That comparison also
 * shows that reading the remaining distance does not change how an agent moves.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/DetourNavigation.h"
#include "engine/nav/DetourSpace.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/engine/nav/NavTestArena.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::kFrame;
using torvex::test::NavArenaTest;
using torvex::test::NavTestArena;

namespace {

constexpr float kTol = NavTestArena::kEdgeTolerance;
const Vector3 kStart{0.f, 0.f, -5.f};
const Vector3 kOnPlatform{7.f, 1.5f, 7.f};

// Leaves the height out, so that tight limits on the ground plane are not spoilt by the looser fit
// of the mesh to the surface.
float HorizontalDistance(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0.f, a.z}, {b.x, 0.f, b.z}); }

using NavMeshAgentWalk = NavArenaTest;

TEST_F(NavMeshAgentWalk, ReachesThePlatformAroundTheWallAndUpTheRamp) {
    NavMeshAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(kOnPlatform));
    // The path is planned within SetDestination itself: it is there, complete and no longer
    // pending, before any frame has been stepped.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent.remainingDistance(), Vector3::Distance(kStart, kOnPlatform));   // the way round is longer

    float previousRemaining = agent.remainingDistance();
    bool arrived = false;
    // Allows 900 frames, or 15 seconds, and ends early on arrival; running out of frames leaves
    // arrived false and fails below.
    for (int frame = 1; frame <= 15 * 60 && !arrived; ++frame) {
        clients.Step();
        const Vector3 p = agent.transform().position();
        const float speed = agent.velocity().magnitude();
        ASSERT_FALSE(NavTestArena::InsideWall(p, 0.1f)) << "frame " << frame << " at " << p.x << ", " << p.z;
        ASSERT_TRUE(NavTestArena::OnSurface(p, kTol)) << "frame " << frame << " at " << p.x << ", " << p.y << ", " << p.z;
        ASSERT_LE(speed, agent.speed() + 1e-4f);
        // The agent starts at rest, so after one frame its speed can be no more than one frame's
        // worth of acceleration.
        if (frame == 1) {
            EXPECT_LE(speed, agent.acceleration() * kFrame + 1e-4f);
        }
        // The distance left may grow by a few centimetres in a frame but must not jump, as it
        // would if the agent turned back or took another route.
        ASSERT_LE(agent.remainingDistance(), previousRemaining + 0.05f) << "frame " << frame;
        previousRemaining = agent.remainingDistance();
        // Both conditions are needed, as an agent can be at the end while still moving, or slow
        // while far from it.
        arrived = agent.remainingDistance() <= 1e-3f && speed < 1e-3f;
    }
    ASSERT_TRUE(arrived);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), kOnPlatform), 0.011f);
    EXPECT_NEAR(agent.transform().position().y, kOnPlatform.y, kTol);
    EXPECT_LT(Vector3::Distance(agent.destination(), agent.transform().position()), 0.011f);
}

TEST_F(NavMeshAgentWalk, StopsWithinStoppingDistanceAndStaysThere) {
    NavMeshAgent& agent = MakeAgent(kStart);
    agent.SetStoppingDistance(2.f);
    const Vector3 target{-8.f, 0.f, -5.f};
    ASSERT_TRUE(agent.SetDestination(target));
    // These tests take a result above 0 as arrival, and as the number of frames it took.
    ASSERT_GT(RunUntilArrived(agent, 10 * 60), 0);
    const float gap = Vector3::Distance(agent.transform().position(), target);
    EXPECT_LE(gap, 2.f + 1e-3f);
    EXPECT_GT(gap, 1.5f);   // braked ahead of the stopping distance rather than running on to the target
    const Vector3 rest = agent.transform().position();
    // Another second of frames shows that the agent has settled and does not creep on towards the
    // target.
    clients.Run(60);
    EXPECT_EQ(agent.transform().position(), rest);
    // Coming to rest short of the target does not use up the path.
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavMeshAgentWalk, KeepsTopSpeedOnLongStraightsAndBrakesAtTheEnd) {
    NavMeshAgent& agent = MakeAgent({-8.f, 0.f, -5.f});
    agent.SetSpeed(4.f);
    agent.SetAcceleration(10.f);
    ASSERT_TRUE(agent.SetDestination({8.f, 0.f, -5.f}));
    // After 2 seconds the agent has covered about 0.8 + 1.6 * 4 = 7.2 m of the 16 m, so it is past
    // speeding up and well before braking, which takes 0.8 m.
    clients.Run(120);
    EXPECT_NEAR(agent.velocity().magnitude(), 4.f, 1e-3f);
    EXPECT_NEAR(agent.velocity().normalized().x, 1.f, 1e-3f);
    const int frames = RunUntilArrived(agent, 10 * 60);
    ASSERT_GT(frames, 0);
    // 16 m at 4 m/s after 0.4 s of speeding up, and as long again to brake: about 4.4 s in all.
    EXPECT_LT(120 + frames, static_cast<int>(4.8f * 60));
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {8.f, 0.f, -5.f}), 0.01f);
}

TEST_F(NavMeshAgentWalk, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    NavMeshAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({-7.f, 2.f, 7.f}));   // on top of the island
    // The request is accepted although no route leads up there: the status tells that the path
    // falls short, while the destination keeps the height of the point asked for.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(agent.destination().y, 2.f, kTol);
    ASSERT_GT(RunUntilArrived(agent, 15 * 60), 0);
    const Vector3 p = agent.transform().position();
    EXPECT_NEAR(p.y, 0.f, kTol);
    // At the island's foot: within the agent's radius of its footprint x in [-9, -5], z in [5, 9].
    const float outside = Mathf::Max(Mathf::Max(-9.f - p.x, p.x + 5.f), Mathf::Max(5.f - p.z, p.z - 9.f));
    // The largest of the four signed distances to the sides is positive outside the footprint. A
    // point at (-7, 0, 4.5) gives max(-2, -2, 0.5, -4.5) = 0.5. The mesh stays an agent's radius
    // away from the island, so that is where the walk ends.
    EXPECT_NEAR(outside, NavTestArena::kRadius, kTol);
}

TEST_F(NavMeshAgentWalk, DestinationAwayFromTheMeshIsRefusedAndKeepsTheOldPath) {
    NavMeshAgent& agent = MakeAgent(kStart);
    EXPECT_FALSE(agent.SetDestination({40.f, 0.f, 40.f}));
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination({-8.f, 0.f, -5.f}));
    // Far above the mesh counts as away from it, just as far beside it does, and so does a
    // coordinate that is not finite.
    EXPECT_FALSE(agent.SetDestination({0.f, 30.f, 0.f}));
    EXPECT_FALSE(agent.SetDestination({Mathf::Infinity, 0.f, 0.f}));
    EXPECT_TRUE(agent.hasPath());
    // The refused calls must leave the earlier destination in place, not just some path.
    EXPECT_NEAR(agent.destination().x, -8.f, 1e-3f);
}

TEST_F(NavMeshAgentWalk, WarpMovesOntoTheMeshAndDropsThePath) {
    NavMeshAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kOnPlatform));
    clients.Run(30);
    // The point is 1 m above the platform, so the warp has to bring the agent down onto the
    // surface.
    ASSERT_TRUE(agent.Warp({7.f, 2.5f, 7.f}));
    EXPECT_LT(Vector3::Distance(agent.transform().position(), kOnPlatform), kTol);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    const Vector3 warped = agent.transform().position();
    clients.Run(10);
    // With neither path nor speed left, further frames must not move the agent.
    EXPECT_EQ(agent.transform().position(), warped);

    // A failed warp changes nothing: the agent keeps its place and its footing on the mesh.
    EXPECT_FALSE(agent.Warp({40.f, 0.f, 0.f}));
    EXPECT_EQ(agent.transform().position(), warped);
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentWalk, AgentOffTheMeshIgnoresDestinationsUntilWarpedOnto) {
    NavMeshAgent& agent = MakeAgent({40.f, 0.f, 40.f});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(kStart));
    clients.Run(5);
    // Frames leave an agent without a mesh under it where it was put, rather than pulling it to
    // the nearest edge.
    EXPECT_EQ(agent.transform().position(), Vector3(40.f, 0.f, 40.f));
    ASSERT_TRUE(agent.Warp({2.f, 0.5f, -5.f}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.f, kTol);
    EXPECT_TRUE(agent.SetDestination(kStart));
}

TEST_F(NavMeshAgentWalk, StoppedAgentHoldsItsPlaceAndResumes) {
    NavMeshAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({-8.f, 0.f, -5.f}));
    // A third of a second is enough to get under way, so the stop meets a moving agent.
    clients.Run(20);
    agent.SetIsStopped(true);
    const Vector3 held = agent.transform().position();
    const float remaining = agent.remainingDistance();
    clients.Run(60);
    EXPECT_EQ(agent.transform().position(), held);
    // Stopping takes effect at once, without a braking distance, and the path and the distance
    // left are kept for the resume.
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
    agent.SetIsStopped(false);
    EXPECT_GT(RunUntilArrived(agent, 10 * 60), 0);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {-8.f, 0.f, -5.f}), 0.01f);
}

TEST_F(NavMeshAgentWalk, DisabledAgentStandsStillAndComesBackWithoutAPath) {
    NavMeshAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({-8.f, 0.f, -5.f}));
    clients.Run(10);
    // Disabling takes the agent off the mesh and lets go of its path; while disabled it also
    // refuses new destinations.
    agent.SetEnabled(false);
    const Vector3 held = agent.transform().position();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({8.f, 0.f, -5.f}));
    clients.Run(30);
    EXPECT_EQ(agent.transform().position(), held);
    agent.SetEnabled(true);
    // Enabling puts the agent back on the mesh before any frame is stepped, but a new destination
    // is needed to move it, and without a path the distance left reads 0.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.f);
}

TEST_F(NavMeshAgentWalk, TurnsTowardsItsMovementOnlyWithUpdateRotation) {
    NavMeshAgent& turning = MakeAgent({-8.f, 0.f, -5.f}, "Turning");
    NavMeshAgent& fixed = MakeAgent({-8.f, 0.f, -8.f}, "Fixed");
    fixed.SetUpdateRotation(false);
    ASSERT_TRUE(turning.SetDestination({8.f, 0.f, -5.f}));   // along +X: a quarter turn right
    ASSERT_TRUE(fixed.SetDestination({8.f, 0.f, -8.f}));
    clients.Step();
    // At most angularSpeed per second.
    EXPECT_LE(Quaternion::Angle(Quaternion::identity, turning.transform().rotation()), turning.angularSpeed() * kFrame + 0.2f);
    clients.Run(60);
    // A dot product above 0.999 means facing within about 2.6 degrees of +X.
    EXPECT_GT(Vector3::Dot(turning.transform().forward(), Vector3::right), 0.999f);
    EXPECT_EQ(fixed.transform().rotation(), Quaternion::identity);
    // Makes sure the second agent really walked, as one that stood still would keep its rotation
    // too.
    EXPECT_GT(fixed.transform().position().x, -6.f);
}

TEST_F(NavMeshAgentWalk, ObjectMovedFromOutsideWalksOnFromThereToTheSameDestination) {
    NavMeshAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({0.f, 0.f, 5.f}));   // behind the wall
    clients.Run(20);
    // Moves the object behind the agent's back; the step that follows has to notice it and plan
    // from the new place.
    agent.transform().SetPosition({-8.f, 0.f, 2.f});
    clients.Step();
    EXPECT_TRUE(agent.hasPath());
    // The straight line from (-8, 2) to (0, 5) is sqrt(64 + 9), about 8.5 m, so staying below 9
    // leaves no room for a detour.
    EXPECT_LT(agent.remainingDistance(), 9.f);   // planned again from the new place, not round the wall
    ASSERT_GT(RunUntilArrived(agent, 10 * 60), 0);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {0.f, 0.f, 5.f}), 0.01f);
}

TEST_F(NavMeshAgentWalk, SmallOutsideNudgesKeepThePathAndTheSpeed) {
    NavMeshAgent& agent = MakeAgent({-8.f, 0.f, -5.f});
    const Vector3 target{8.f, 0.f, -5.f};
    ASSERT_TRUE(agent.SetDestination(target));
    for (int frame = 0; frame < 120; ++frame) {
        // Something else pulls the object down and pushes it sideways every frame, as gravity and a
        // character controller would.
        agent.transform().Translate({0.f, -0.05f, frame % 2 == 0 ? 0.02f : -0.02f});
        clients.Step();
        // Each step has to bring the object back onto the surface; otherwise the downward pulls of
        // 0.05 would add up to 6 m over the loop.
        ASSERT_TRUE(NavTestArena::OnSurface(agent.transform().position(), kTol)) << "frame " << frame;
    }
    EXPECT_TRUE(agent.hasPath());
    // Small shifts must not be taken for a new placement, which would cost the agent its speed
    // every frame.
    EXPECT_NEAR(agent.velocity().magnitude(), agent.speed(), 0.05f);
    ASSERT_GT(RunUntilArrived(agent, 10 * 60), 0);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), target), 0.011f);
}

TEST_F(NavMeshAgentWalk, AgentCarriesOnWhenTheMeshIsBuiltAgain) {
    NavMeshAgent& agent = MakeAgent(kStart);
    ASSERT_TRUE(agent.SetDestination({-8.f, 0.f, -5.f}));
    clients.Run(20);
    // Building replaces the mesh at once, but the agent finds its place on the new one and gets
    // its path back only in the next step.
    ASSERT_TRUE(NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings()));
    EXPECT_FALSE(agent.isOnNavMesh());   // its polygons were the old mesh's
    clients.Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    ASSERT_GT(RunUntilArrived(agent, 10 * 60), 0);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {-8.f, 0.f, -5.f}), 0.01f);

    // With no mesh at all there is nothing to stand on or plan over, so destinations are refused.
    NavMesh::Clear();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(kStart));
}

TEST(NavMeshAgent, MovesIdenticallyOnEveryClient) {
    ClientHarness clients{2};
    // Each client builds its own mesh and its own agent of the same name, so the walks share no
    // objects, only the same input.
    for (int i = 0; i < 2; ++i)
        clients.On(i, [] {
            NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings());
            auto& go = GameObject::Create("Agent");
            go.transform().SetPosition(kStart);
            go.AddComponent<NavMeshAgent>().SetDestination(kOnPlatform);
            return 0;
        });
    for (int frame = 0; frame < 240; ++frame) {
        clients.Step();
        const Vector3 a = clients.On(0, [] { return GameObject::Find("Agent")->transform().position(); });
        const Vector3 b = clients.On(1, [] { return GameObject::Find("Agent")->transform().position(); });
        // The coordinates are compared as plain floats, since == on Vector3 tolerates small
        // differences and would let the clients drift apart unnoticed.
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "frame " << frame;
    }
}

// The agent's frames find only the first few corners of a long path while its end lies beyond braking.
// A read of remainingDistance finds all of them, so the next step steers by the whole path: an agent
// read every frame and one never read must walk the same to the bit.
struct Trip {
    // Shown in the trace of a failing case.
    const char* name;
    Vector3 from, to;
    float stoppingDistance;
    bool autoBraking;
    float speed, acceleration;
    int changeAt;   // frame of a change to a stopping distance of 4 and back to auto-braking; 0: none
};

// Sets up the same trip on two clients, reads the remaining distance on client 0 after every frame
// and leaves client 1 unread until the end. Any effect of the read on steering shows up as the
// first frame where the two differ.
void ExpectReadAndUnreadWalkAlike(const Trip& c) {
    ClientHarness clients{2};
    auto agentOn = [&](int i) {
        return clients.On(i, [] { return GameObject::Find("Agent")->GetComponent<NavMeshAgent>(); });
    };
    for (int i = 0; i < 2; ++i)
        clients.On(i, [&] {
            NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings());
            auto& go = GameObject::Create("Agent");
            go.transform().SetPosition(c.from);
            auto& agent = go.AddComponent<NavMeshAgent>();
            agent.SetRadius(NavTestArena::kRadius);
            agent.SetStoppingDistance(c.stoppingDistance);
            agent.SetAutoBraking(c.autoBraking);
            agent.SetSpeed(c.speed);
            agent.SetAcceleration(c.acceleration);
            return agent.SetDestination(c.to);
        });
    NavMeshAgent* read = agentOn(0);
    NavMeshAgent* unread = agentOn(1);
    ASSERT_TRUE(read->hasPath() && unread->hasPath());
    // Only client 0 is read here. Reading the other agent as well would find all its corners and
    // make the comparison empty.
    float lastRemaining = read->remainingDistance();
    int frame = 1;
    for (; frame <= 20 * 60; ++frame) {
        // Frames count from 1, so a changeAt of 0 never matches. The change reaches both agents
        // before the same step, when only one of them has all its corners.
        if (frame == c.changeAt)
            for (NavMeshAgent* agent : {read, unread}) {
                agent->SetStoppingDistance(4.f);
                agent->SetAutoBraking(true);
            }
        clients.Step();
        const Vector3 a = clients.On(0, [&] { return read->transform().position(); });
        const Vector3 b = clients.On(1, [&] { return unread->transform().position(); });
        // Exact float comparison again; velocities are checked too, as a difference there would
        // reach the position only a frame later.
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "frame " << frame;
        const Vector3 va = read->velocity(), vb = unread->velocity();
        ASSERT_TRUE(va.x == vb.x && va.y == vb.y && va.z == vb.z) << "frame " << frame;
        // Read after the step and before the next one, so that every step of client 0 starts from
        // a path with all its corners found.
        lastRemaining = clients.On(0, [&] { return read->remainingDistance(); });
        // Arrival needs standing still as well, because an agent that does not brake can reach its
        // end at speed.
        if (lastRemaining <= read->stoppingDistance() + 1e-3f && va.magnitude() < 1e-3f) break;
    }
    // The loop leaves frame at 1201 if it ran out without a break.
    EXPECT_LE(frame, 20 * 60) << "never arrived";
    // The first read on client 1 comes after the whole walk and must still give exactly what the
    // agent read all along gives.
    EXPECT_EQ(clients.On(1, [&] { return unread->remainingDistance(); }), lastRemaining);
}

// Whatever the path and the settings (some changed half-way, after the corners of the frame were found).
TEST(NavMeshAgent, StepsByTheFirstCornersExactlyAsByAllOfThem) {
    // The cases vary how far ahead braking reaches, by speed * speed / (2 * acceleration): about
    // 0.8 m at 3.5 and 8, but 18 m for the slow braker at 6 and 1. The case with a change switches
    // at frame 90, one and a half seconds into the walk.
    const Trip cases[] = {
        {"round the wall and up the ramp", kStart, kOnPlatform, 0.f, true, 3.5f, 8.f, 0},
        {"down from the platform round the wall", kOnPlatform, {-8.f, 0.f, 3.f}, 1.f, true, 5.f, 20.f, 0},
        {"without braking", {8.f, 0.f, -8.f}, {-3.f, 0.f, 8.f}, 0.f, false, 3.5f, 8.f, 0},
        {"slow to brake", {-8.f, 0.f, -8.f}, kOnPlatform, 0.5f, true, 6.f, 1.f, 0},
        {"settings changed half-way", kStart, {0.f, 0.f, 5.f}, 0.f, false, 3.5f, 8.f, 90},
        {"to the foot of the island", kStart, {-7.f, 2.f, 7.f}, 0.f, true, 3.5f, 8.f, 0},
    };
    for (const Trip& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReadAndUnreadWalkAlike(c);
    }
}

// Seeded trips over the whole arena at the paces of the game's walkers, and, without braking, to ends at
// the mesh's own vertices, where a path's last turn and its end may fall together.
TEST(NavMeshAgent, StepsByTheFirstCornersExactlyAsByAllOfThemOnSeededTrips) {
    struct Pace {
        float speed, acceleration, stoppingDistance;
        bool autoBraking;
    };
    // The order matters: there are four paces and the trip number picks one modulo 4, so the last,
    // without braking, falls on the trips that end at mesh vertices below.
    const Pace paces[] = {
        {4.f, 8.f, 0.5f, true}, {3.5f, 8.f, 0.f, true}, {6.f, 20.f, 0.f, true}, {3.5f, 8.f, 0.f, false}};
    std::vector<Trip> trips;
    {
        // This client serves only to pick the trips and is gone before they are walked. A Trip
        // holds plain values and a literal name, so nothing in it refers to the sampler's mesh.
        ClientHarness sampler{1};
        sampler.On(0, [&] {
            NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings());
            // The fixed seed repeats the same trips from run to run, so a failing trip number can
            // be tried again.
            std::mt19937 random(1230u);
            std::uniform_real_distribution<float> across(-9.5f, 9.5f);
            auto onMesh = [](const Vector3& near) {
                NavMeshHit hit;
                // A random point may fall where there is no mesh, such as inside an obstacle, so
                // the nearest place on the mesh within 5 m is taken.
                EXPECT_TRUE(NavMesh::SamplePosition(near, 5.f, hit));
                return hit.position;
            };
            const dtMeshTile* tile =
                static_cast<const dtNavMesh*>(NavigationWorld::Current().navigation()->query().getAttachedNavMesh())
                    ->getTile(0);
            // Both bounds of the distribution are included, hence the count less one.
            std::uniform_int_distribution<int> vertex(0, tile->header->vertCount - 1);
            for (int trip = 0; trip < 24; ++trip) {
                const Pace& pace = paces[static_cast<std::size_t>(trip) % std::size(paces)];
                const Vector3 from = onMesh({across(random), 0.f, across(random)});
                // Vertices are stored as three floats each, so the index is multiplied by 3, and
                // they are converted from Detour's coordinates to the engine's.
                const Vector3 to = trip % 4 == 3 ? DetourSpace::ToEngine(&tile->verts[vertex(random) * 3])
                                                 : onMesh({across(random), 0.f, across(random)});
                trips.push_back({"seeded", from, to, pace.stoppingDistance, pace.autoBraking, pace.speed,
                                 pace.acceleration, 0});
            }
            return 0;
        });
    }
    for (std::size_t i = 0; i < trips.size(); ++i) {
        SCOPED_TRACE("trip " + std::to_string(i));
        ExpectReadAndUnreadWalkAlike(trips[i]);
    }
}

// A read of the remaining distance after the mesh was built again or dropped gives what the path had on
// the mesh it was planned on, also when the agent's own frames had found only its first corners.
TEST(NavMeshAgent, RemainingDistanceOutlastsTheMeshOfItsPath) {
    for (const bool rebuild : {true, false}) {
        SCOPED_TRACE(rebuild ? "built again" : "dropped");
        ClientHarness clients{2};
        for (int i = 0; i < 2; ++i)
            clients.On(i, [] {
                NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings());
                // Both agents get the same path, so the second one also has an unfinished path on
                // the mesh when it is destroyed.
                for (const char* name : {"Agent", "Gone"}) {
                    auto& go = GameObject::Create(name);
                    go.transform().SetPosition(kStart);
                    go.AddComponent<NavMeshAgent>().SetDestination(kOnPlatform);
                }
                return 0;
            });
        // Half a second of walking, without a read, leaves client 0 with only what its own frames
        // found of the path.
        clients.Run(30);
        // An agent that went before its mesh is not asked about it.
        clients.On(0, [] {
            Object::DestroyImmediate(GameObject::Find("Gone"));
            return 0;
        });
        // Client 1 reads at once, on the path's own mesh; client 0 only once that mesh is gone.
        const float expected =
            clients.On(1, [] { return GameObject::Find("Agent")->GetComponent<NavMeshAgent>()->remainingDistance(); });
        // Enough of the path must be left for the comparison to mean something; two agents that
        // had arrived would agree at 0.
        ASSERT_GT(expected, 5.f);
        const float afterwards = clients.On(0, [&] {
            if (rebuild) NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings());
            else NavMesh::Clear();
            NavMeshAgent* agent = GameObject::Find("Agent")->GetComponent<NavMeshAgent>();
            // No frame is stepped after the mesh changes, so the agent has not planned again and
            // the distance can only come from its old path.
            EXPECT_FALSE(agent->isOnNavMesh());
            return agent->remainingDistance();
        });
        // Both clients walked the same frames, so the late read must equal the early one exactly,
        // not just nearly.
        EXPECT_EQ(afterwards, expected);
    }
}

}  // namespace
