/*
 * Checks the static NavMesh queries, the build step and the lifetime of a built mesh against
 * results worked out by hand. The query tests run on a fixture whose SetUp builds the shared
 * arena, so their expected values follow from its dimensions: a walkable boundary lies one agent
 * radius inside each drop and outside each wall. The later tests make their own ClientHarness and
 * start without a mesh, because they examine building, failing to build and losing the mesh.
 * Changing the arena's sizes or settings therefore shifts the numbers expected here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestArena.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::NavArenaTest;
using torvex::test::NavTestArena;

namespace {

constexpr float kTol = NavTestArena::kEdgeTolerance;

// Compares component by component, so the whole vector may be off by more than the tolerance: up
// to about 1.7 times it when all three axes deviate.
void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using NavMeshQuery = NavArenaTest;

TEST_F(NavMeshQuery, SamplePositionFindsNearestPointWithinDistance) {
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        Vector3 expected;
    };
    // The limits decide which surface can answer. Beside the floor, the boundary is at x = 10 -
    // 0.3 = 9.7, which is 2.3 from x = 12 and within 3. Over the platform, its top is 1.5 below
    // the point while the floor is 3 below, out of reach of 2. On the ramp, the height at z = 1 is
    // (1 + 1) * 0.25 = 0.5, and the expected point is straight below; the perpendicular foot on
    // the slope would be near z = 1.24, outside the tolerance.
    const Case cases[] = {
        {"above the floor", {2.f, 1.f, -5.f}, 2.f, {2.f, 0.f, -5.f}},
        {"beside the floor", {12.f, 0.f, -5.f}, 3.f, {10.f - NavTestArena::kRadius, 0.f, -5.f}},
        {"above the platform, not the floor under it", {7.f, 3.f, 7.f}, 2.f, {7.f, 1.5f, 7.f}},
        {"on the ramp", {7.f, 1.5f, 1.f}, 2.f, {7.f, 0.5f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(c.point, c.maxDistance, hit));
        EXPECT_TRUE(hit.hit);
        ExpectVectorNear(hit.position, c.expected, kTol);
        // Measured to the returned position rather than the expected one, so the voxel error drops
        // out and a much tighter tolerance holds.
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
        // The mask is a bit set with one bit per area, not the area's index.
        EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
    }
}

TEST_F(NavMeshQuery, SamplePositionInsideAnObstacleFindsTheFloorBesideIt) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0.f, 1.f, 0.1f}, 2.f, hit));
    EXPECT_NEAR(hit.position.z, NavTestArena::kWallHalfThickness + NavTestArena::kRadius, kTol);
    EXPECT_NEAR(hit.position.y, 0.f, kTol);
}

TEST_F(NavMeshQuery, SamplePositionFailsBeyondTheDistanceOrForBadInput) {
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        int areaMask;
    };
    const float inf = Mathf::Infinity;
    // Each row fails for one reason. In the first, the boundary at x = 9.7 is 5.3 from the point,
    // past the limit of 3. The rows with a bad distance or an empty mask use a point over open
    // floor that a normal call would find.
    const Case cases[] = {
        {"beyond the distance", {15.f, 0.f, -5.f}, 3.f, NavMesh::AllAreas},
        {"far below", {0.f, -20.f, -5.f}, 3.f, NavMesh::AllAreas},
        {"zero distance", {2.f, 0.f, -5.f}, 0.f, NavMesh::AllAreas},
        {"NaN distance", {2.f, 0.f, -5.f}, std::numeric_limits<float>::quiet_NaN(), NavMesh::AllAreas},
        {"infinite point", {inf, 0.f, 0.f}, 3.f, NavMesh::AllAreas},
        {"huge point and distance", {1e30f, 0.f, 1e30f}, 1e30f, NavMesh::AllAreas},
        {"no area admitted", {2.f, 0.f, -5.f}, 3.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        // Set beforehand so that the check below proves a failed query clears the flag, rather
        // than leaving it as it was.
        hit.hit = true;
        EXPECT_FALSE(NavMesh::SamplePosition(c.point, c.maxDistance, hit, c.areaMask));
        EXPECT_FALSE(hit.hit);
        EXPECT_EQ(hit.distance, Mathf::Infinity);
    }
}

// The square of 1e30 overflows a float to infinity, so a search comparing squared distances has to
// cope with an infinite limit. Here the point itself is ordinary and the query must succeed,
// unlike the huge point in the failing cases.
TEST_F(NavMeshQuery, SamplePositionOfHugeDistanceStillFindsTheNearestPoint) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({2.f, 1.f, -5.f}, 1e30f, hit));
    ExpectVectorNear(hit.position, {2.f, 0.f, -5.f}, kTol);
}

// A wide search passes over polygons that lie sideways beyond the best point so far. What it finds is
// what narrower boxes find to the bit, down to one only just wide enough to hold that point, where
// hardly anything comes before the nearest polygon and nothing is passed over.
TEST_F(NavMeshQuery, WideSamplePositionFindsWhatANarrowOneFinds) {
    // From beside the floor to high above the platform, over the wall and the island, and just above
    // the floor, where the nearest polygon wins by little.
    for (int i = 0; i < 27; ++i)
        for (int k = 0; k < 27; ++k)
            for (const float y : {-1.f, 0.12f, 0.4f, 1.7f, 2.5f, 6.f}) {
                // The steps take x from -13 to 13.78 and z from -13 to 12.22, past the floor on
                // every side. They are not multiples of the 0.1 cell, so the points fall at
                // varying offsets within cells.
                const Vector3 point{-13.f + 1.03f * static_cast<float>(i), y, -13.f + 0.97f * static_cast<float>(k)};
                SCOPED_TRACE(testing::Message() << point.x << ", " << point.y << ", " << point.z);
                NavMeshHit wide;
                ASSERT_TRUE(NavMesh::SamplePosition(point, 30.f, wide));
                const float d = wide.distance;
                // Every limit exceeds d, so the nearest point stays in reach: for d = 1 they are
                // 4, 2.01 and 1.02. The added 0.01 keeps the last two above zero when d is almost
                // zero, since a zero distance fails.
                for (const float distance : {d + 3.f, 2.f * d + 0.01f, d * 1.01f + 0.01f}) {
                    NavMeshHit narrow;
                    ASSERT_TRUE(NavMesh::SamplePosition(point, distance, narrow)) << distance;
                    // Exact equality is intended. A tolerance would hide a different polygon
                    // winning a near tie, or rounding that depends on the search size.
                    EXPECT_EQ(narrow.position.x, wide.position.x);
                    EXPECT_EQ(narrow.position.y, wide.position.y);
                    EXPECT_EQ(narrow.position.z, wide.position.z);
                    EXPECT_EQ(narrow.distance, wide.distance);
                }
            }
}

TEST_F(NavMeshQuery, FindClosestEdgeGivesDistanceEdgePointAndInwardNormal) {
    struct Case {
        const char* what;
        Vector3 point;
        float distance;
        Vector3 edgePoint;
        Vector3 normal;
    };
    const float r = NavTestArena::kRadius;
    const float w = NavTestArena::kWallHalfThickness;
    // Distances run to the walkable boundary, not to the solid: from z = -3 the wall gives 3 -
    // 0.25 - 0.3 = 2.45. Normals point from the edge into the mesh. With the point on the edge
    // itself the distance is 0, so the normal cannot come from the offset between point and edge
    // and has to come from the edge's own direction.
    const Case cases[] = {
        {"the wall ahead", {2.f, 0.f, -3.f}, 3.f - w - r, {2.f, 0.f, -w - r}, Vector3::back},
        {"the floor's near side", {-8.f, 0.f, -9.f}, 1.f - r, {-8.f, 0.f, -10.f + r}, Vector3::forward},
        {"a point on the floor's right edge", {10.f - r, 0.f, -5.f}, 0.f, {10.f - r, 0.f, -5.f}, Vector3::left},
        {"the platform's far side", {7.f, 1.5f, 8.f}, 1.f - r, {7.f, 1.5f, 9.f - r}, Vector3::back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::FindClosestEdge(c.point, hit));
        EXPECT_TRUE(hit.hit);
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        ExpectVectorNear(hit.position, c.edgePoint, kTol);
        ExpectVectorNear(hit.normal, c.normal, 1e-3f);
    }
}

// Chains two queries: the sample lands on the boundary at z = -9.7, 4.3 from the start and within
// 5, and the edge query then begins on the edge it must find. The normal still has to point to +z,
// into the floor, although the original point lay on the other side.
TEST_F(NavMeshQuery, FindClosestEdgeOfASampledPointOutsideTheMeshPointsBackInside) {
    NavMeshHit sample, edge;
    ASSERT_TRUE(NavMesh::SamplePosition({-5.f, 0.f, -14.f}, 5.f, sample));
    ASSERT_TRUE(NavMesh::FindClosestEdge(sample.position, edge));
    EXPECT_NEAR(edge.distance, 0.f, kTol);
    ExpectVectorNear(edge.normal, Vector3::forward, 1e-3f);
}

// This query takes no search distance, so a point 20 units off the floor has to fail instead of
// reporting a remote edge.
TEST_F(NavMeshQuery, FindClosestEdgeFailsAwayFromTheMesh) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::FindClosestEdge({30.f, 0.f, 0.f}, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::FindClosestEdge({Mathf::Infinity, 0.f, 0.f}, hit));
}

TEST_F(NavMeshQuery, CalculatePathGoesAroundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const auto& corners = path.corners();
    ASSERT_GE(corners.size(), 4u);   // start, both ends of one side of the wall, end
    ExpectVectorNear(corners.front(), {0.f, 0.f, -5.f}, kTol);
    ExpectVectorNear(corners.back(), {0.f, 0.f, 5.f}, kTol);
    // Checks 21 points on each segment, since corners clear of the wall do not prove that the
    // lines between them are. The margin of 0.1 is below the 0.3 radius: even with a boundary 0.15
    // off, 0.15 of clearance remains.
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (int s = 0; s <= 20; ++s) {
            const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], static_cast<float>(s) / 20.f);
            EXPECT_FALSE(NavTestArena::InsideWall(p, 0.1f)) << "segment " << i << " at " << p.x << ", " << p.z;
        }
}

// The goal is on the island's top, 2 up against a climb of 0.4, so no route joins it to the floor.
// The call still returns true, and a caller must read the status to tell a partial path from a
// complete one.
TEST_F(NavMeshQuery, CalculatePathToTheUnreachableIslandIsPartial) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0.f, 0.f, -5.f}, {-7.f, 2.f, 7.f}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    const Vector3 end = path.corners().back();
    EXPECT_NEAR(end.y, 0.f, kTol);   // on the floor at the island's foot
    // Beside the middle of one of the island's sides: 2.3 from its centre, where the corners are 2.9.
    EXPECT_NEAR(Vector3::Distance(Vector3(end.x, 0.f, end.z), {-7.f, 0.f, 7.f}), 2.f + NavTestArena::kRadius, kTol);

    // A goal 30 units off the floor is a different outcome from an unreachable one: the call
    // returns false and leaves no corners.
    NavMeshPath none;
    EXPECT_FALSE(NavMesh::CalculatePath({0.f, 0.f, -5.f}, {40.f, 0.f, 0.f}, none));
    EXPECT_EQ(none.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(none.corners().empty());
}

// True means the ray was blocked, not that it arrived. Here it stops at z = -0.55 after 5 - 0.55 =
// 4.45 units.
TEST_F(NavMeshQuery, RaycastStopsAtTheWallAndPassesOverOpenFloor) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, -NavTestArena::kWallHalfThickness - NavTestArena::kRadius, kTol);
    EXPECT_NEAR(hit.distance, 5.f - NavTestArena::kWallHalfThickness - NavTestArena::kRadius, kTol);
    ExpectVectorNear(hit.normal, Vector3::back, 1e-3f);

    // Reuses the hit from the blocked ray, so its flag must be cleared. An unblocked ray still
    // fills in the position, with the end point.
    EXPECT_FALSE(NavMesh::Raycast({-8.f, 0.f, -5.f}, {8.f, 0.f, -5.f}, hit));
    EXPECT_FALSE(hit.hit);
    ExpectVectorNear(hit.position, {8.f, 0.f, -5.f}, kTol);
}

// Uses plain TEST because the fixture would build a mesh first. Note that Raycast returns false
// here just as it does over open floor, so its result alone does not show that the way is clear.
TEST(NavMesh, QueriesFailWithoutAMesh) {
    ClientHarness clients{1};
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 10.f, hit));
    EXPECT_FALSE(NavMesh::FindClosestEdge({0.f, 0.f, 0.f}, hit));
    EXPECT_FALSE(NavMesh::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit));
    EXPECT_FALSE(NavMesh::CalculatePath({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, path));
}

// The arena is built first to show that a failed build also discards the mesh that was there
// before.
TEST(NavMesh, BuildOfNothingWalkableLeavesNoMesh) {
    ClientHarness clients{1};
    ASSERT_TRUE(NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings()));
    EXPECT_FALSE(NavMesh::Build(NavMeshBuildInput{}, NavTestArena::Settings()));
    EXPECT_FALSE(NavMesh::isBuilt());

    NavMeshBuildInput wallOnly;   // a vertical face is solid but nothing stands on it
    wallOnly.AddTriangle({0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, {2.f, 0.f, 0.f});
    EXPECT_FALSE(NavMesh::Build(wallOnly, NavTestArena::Settings()));
}

// Bad settings throw, whereas geometry with nothing to walk on makes Build return false.
TEST(NavMesh, BuildRejectsSettingsOutOfRange) {
    ClientHarness clients{1};
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture. Each one changes a
        // single field of otherwise valid settings.
        void (*spoil)(NavMeshBuildSettings&);
    };
    // The last row is positive but too fine: 20 / 0.001 gives 20,000 cells a side, or 400 million
    // over the floor.
    const Case cases[] = {
        {"zero cell size", [](NavMeshBuildSettings& s) { s.cellSize = 0.f; }},
        {"negative cell height", [](NavMeshBuildSettings& s) { s.cellHeight = -0.1f; }},
        {"zero agent height", [](NavMeshBuildSettings& s) { s.agentHeight = 0.f; }},
        {"negative radius", [](NavMeshBuildSettings& s) { s.agentRadius = -1.f; }},
        {"vertical slope", [](NavMeshBuildSettings& s) { s.agentMaxSlope = 90.f; }},
        {"NaN climb", [](NavMeshBuildSettings& s) { s.agentMaxClimb = std::numeric_limits<float>::quiet_NaN(); }},
        {"a grid too large", [](NavMeshBuildSettings& s) { s.cellSize = 0.001f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshBuildSettings settings = NavTestArena::Settings();
        c.spoil(settings);
        EXPECT_THROW(NavMesh::Build(NavTestArena::Input(), settings), std::invalid_argument);
    }
}

TEST(NavMeshBuildInput, RejectsTrianglesThatDoNotFitTheirVertices) {
    NavMeshBuildInput input;
    const std::vector<Vector3> vertices{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}};
    // With three vertices the valid indices are 0 to 2, so 3 is one past the end. The next two
    // calls try a negative index and a count that is not a multiple of three.
    EXPECT_THROW(input.AddTriangles(vertices, std::vector<int>{0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(input.AddTriangles(vertices, std::vector<int>{0, -1, 2}), std::invalid_argument);
    EXPECT_THROW(input.AddTriangles(vertices, std::vector<int>{0, 1}), std::invalid_argument);
    // A refused call must add nothing, even though some of its indices were valid.
    EXPECT_TRUE(input.empty());
    input.AddTriangles(vertices, std::vector<int>{0, 1, 2});
    EXPECT_EQ(input.triangleCount(), 1);
}

TEST(NavMeshBuildInput, BoxAndRampFacesPointOutward) {
    // Each face's clockwise winding (seen from the front) must face away from the solid, or the build
    // would take tops for ceilings.
    NavMeshBuildInput input;
    const Quaternion turned = Quaternion::Euler(0.f, 30.f, 0.f);
    input.AddBox({1.f, 2.f, 3.f}, turned, {2.f, 1.f, 4.f});
    input.AddRamp({-3.f, 0.f, 0.f}, turned, {2.f, 1.f, 4.f});
    // One interior point per solid. AddRamp places its origin at the centre of the base, so the
    // wedge's cross-section has (y, z) corners (0, -2), (0, 2) and (1, 2), whose mean is (1/3,
    // 2/3).
    const Vector3 centers[] = {{1.f, 2.f, 3.f}, Vector3(-3.f, 0.f, 0.f) + turned * Vector3(0.f, 1.f / 3.f, 2.f / 3.f)};
    ASSERT_EQ(input.triangleCount(), 12 + 8);
    const auto& v = input.vertices();
    const auto& t = input.triangles();
    for (int i = 0; i < input.triangleCount(); ++i) {
        const Vector3 a = v[t[i * 3]], b = v[t[i * 3 + 1]], c = v[t[i * 3 + 2]];
        // Relies on the box being added first, which gives it triangles 0 to 11.
        const Vector3 solid = i < 12 ? centers[0] : centers[1];
        const Vector3 out = (a + b + c) / 3.f - solid;
        // Both solids are convex, so the line from an interior point to a face's centre leaves
        // through that face, and an outward normal has a positive dot product with it. For
        // clockwise winding the cross product points to the viewer: edges (0, 0, 1) and (1, 0, 0)
        // give (0, 1, 0), which is up.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), out), 0.f) << "triangle " << i;
    }
}

TEST(NavMesh, TrianglesWoundClockwiseFromAboveAreWalkable) {
    ClientHarness clients{1};
    NavMeshBuildInput input;
    const std::vector<Vector3> quad{{-5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}};
    input.AddTriangles(quad, std::vector<int>{0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(NavMesh::Build(input, NavTestArena::Settings()));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0.f, 0.5f, 0.f}, 1.f, hit));

    NavMeshBuildInput underside;   // the same quad seen from below faces down: a ceiling
    underside.AddTriangles(quad, std::vector<int>{0, 2, 1, 0, 3, 2});
    EXPECT_FALSE(NavMesh::Build(underside, NavTestArena::Settings()));
}

// The NavMesh calls are static but act on the client that On makes current, so a build for client
// 0 must not show up in client 1.
TEST(NavMesh, EachClientHasItsOwnMesh) {
    ClientHarness clients{2};
    clients.On(0, [] { return NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings()); });
    EXPECT_TRUE(clients.On(0, [] { return NavMesh::isBuilt(); }));
    EXPECT_FALSE(clients.On(1, [] { return NavMesh::isBuilt(); }));
}

TEST(NavMesh, MeshGoesAwayWithTheSceneThatBuiltIt) {
    SceneManager::RegisterBuilder("NavTestMap", [](Scene&) { NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings()); });
    // This builder makes no mesh, so the false result after the switch shows that the map's mesh
    // went with its scene.
    SceneManager::RegisterBuilder("NavTestMenu", [](Scene&) {});
    ClientHarness clients{1};
    SceneManager::LoadScene("NavTestMap");
    clients.Step();
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "NavTestMap");
    EXPECT_TRUE(NavMesh::isBuilt());
    SceneManager::LoadScene("NavTestMenu");
    clients.Step();
    EXPECT_FALSE(NavMesh::isBuilt());
    // Loading the map a second time has to run its builder again and restore the mesh.
    SceneManager::LoadScene("NavTestMap");
    clients.Step();
    EXPECT_TRUE(NavMesh::isBuilt());
}

}  // namespace
