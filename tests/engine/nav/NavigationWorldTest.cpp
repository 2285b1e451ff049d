#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/engine/nav/NavTestArena.h"

using namespace engine;
using torvex::test::NavArenaTest;

namespace {

// A clock that moves one second every time it is read, so a metered call adds exactly one second.
double sTicks = 0.0;
double TickingClock() { return sTicks += 1.0; }

using NavigationMeter = NavArenaTest;

TEST_F(NavigationMeter, CountsNothingWithoutAClock) {
    NavMeshAgent& agent = MakeAgent({0.f, 0.f, -5.f});
    ASSERT_TRUE(agent.SetDestination({8.f, 0.f, -5.f}));
    clients.Run(30);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({2.f, 1.f, -5.f}, 2.f, hit));
    EXPECT_EQ(NavigationWorld::Current().meter.seconds, 0.0);
}

TEST_F(NavigationMeter, MetersEachAgentStepAndQueryOnceEvenWhenNested) {
    NavMeshAgent& agent = MakeAgent({0.f, 0.f, -5.f});
    NavigationWorld& world = NavigationWorld::Current();
    world.meter.clock = &TickingClock;

    ASSERT_TRUE(agent.SetDestination({8.f, 0.f, -5.f}));
    EXPECT_EQ(world.meter.seconds, 1.0);
    clients.Run(30);   // one step a frame
    EXPECT_EQ(world.meter.seconds, 31.0);

    NavMeshHit hit, edge;
    EXPECT_TRUE(NavMesh::SamplePosition({2.f, 1.f, -5.f}, 2.f, hit));
    EXPECT_TRUE(NavMesh::FindClosestEdge(hit.position, edge));
    EXPECT_EQ(world.meter.seconds, 33.0);
    {
        // A caller's own metered span around queries counts as one.
        const NavigationWorld::Metered span(world);
        EXPECT_TRUE(NavMesh::SamplePosition({2.f, 1.f, -5.f}, 2.f, hit));
        EXPECT_TRUE(NavMesh::SamplePosition({3.f, 1.f, -5.f}, 2.f, hit));
    }
    EXPECT_EQ(world.meter.seconds, 34.0);
    EXPECT_EQ(world.meter.depth, 0);

    // Unhooked again, nothing more is counted, and the walk went on all the while.
    world.meter.clock = nullptr;
    clients.Run(10);
    EXPECT_EQ(world.meter.seconds, 34.0);
    EXPECT_GT(agent.transform().position().x, 0.5f);
}

}  // namespace
