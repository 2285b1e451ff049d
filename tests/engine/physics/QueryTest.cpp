/*
 * Builds small scenes of boxes, spheres, capsules and quad meshes and checks what rays, lines,
 * sphere casts and overlap tests report about them. The tests share a fixture whose single client
 * supplies the physics world that the static Physics calls act on. A typical test places colliders
 * at simple positions, queries mostly without stepping a frame, and compares collider, point,
 * normal or distance with values worked out from centres and half sizes. Two tests go wider: one
 * holds three ways of asking for a ray against a table, the other compares nearest hits with full
 * hit lists over seeded random clutter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include <cmath>
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::MakeBox;

namespace {

// A layer other than MakeBox's default 0, so a mask can pick out or skip the colliders put on it.
constexpr int kEnemies = 9;

// GoogleTest constructs the fixture anew for each test, so colliders and settings are set up
// inside the test that needs them.
class PhysicsQuery : public ::testing::Test {
protected:
    ClientHarness clients{1};
};

// The far box is made first, so returning the first collider created would fail. The near box is
// centred at z = 5 with half depth 1, which puts its front face at z = 4, facing back along the
// ray.
TEST_F(PhysicsQuery, RaycastReportsNearestBoxWithPointNormalAndDistance) {
    MakeBox("Far", {0.f, 0.f, 10.f}, {2.f, 2.f, 2.f});
    auto& near = MakeBox("Near", {0.f, 0.f, 5.f}, {2.f, 2.f, 2.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.f, 0.f, 0.f}, Vector3::forward), hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hit.transform(), &near.transform());
}

// The wall's near face is at z = 4, so 3.9 falls just short and 4.1 just reaches. A zero direction
// gives no line to follow and must count as a miss, even with distance to spare.
TEST_F(PhysicsQuery, RaycastStopsAtMaxDistanceAndIgnoresZeroDirection) {
    MakeBox("Wall", {0.f, 0.f, 5.f}, {2.f, 2.f, 2.f});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 3.9f));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.1f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, 100.f));
}

// The ray comes straight down, yet the normal must be that of the tilted top face: up turned by 30
// degrees about z, about (-0.5, 0.87, 0). A dot product near 1 checks the whole direction at once.
TEST_F(PhysicsQuery, RotatedBoxGivesTheTiltedFaceNormal) {
    MakeBox("Tilted", {0.f, 0.f, 0.f}, {4.f, 1.f, 4.f}, 0, {0.f, 0.f, 30.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.f, 5.f, 0.f}, Vector3::down), hit));
    const Vector3 expected = Quaternion::Euler(0.f, 0.f, 30.f) * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(hit.normal, expected), 1.f, 1e-3f);
}

// Off-centre rays are used because a shape treated as its bounding box would give other answers.
// At x = 0.6 the unit sphere's surface lies sqrt(1 - 0.36) = 0.8 before its centre, so at z = 4.2,
// and the normal's x equals the offset.
TEST_F(PhysicsQuery, RaysHitSpheresAndCapsulesOnTheirSurface) {
    auto& ballGo = GameObject::Create("Ball");
    ballGo.transform().SetPosition({0.f, 0.f, 5.f});
    ballGo.AddComponent<SphereCollider>().SetRadius(1.f);
    auto& rodGo = GameObject::Create("Rod");
    rodGo.transform().SetPosition({0.f, 3.f, 5.f});
    auto& rod = rodGo.AddComponent<CapsuleCollider>();
    rod.SetDirection(CapsuleCollider::Axis::X);
    rod.SetRadius(0.5f);
    // The height includes both rounded ends: the rod spans x = -2 to 2, with a straight part from
    // -1.5 to 1.5. If the caps were added on top, the tip would be at 2.5 and the last ray, at x =
    // 2.4, would hit.
    rod.SetHeight(4.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.6f, 0.f, 0.f}, Vector3::forward), hit));
    EXPECT_NEAR(hit.point.z, 5.f - std::sqrt(1.f - 0.36f), 1e-3f);
    EXPECT_NEAR(hit.normal.x, 0.6f, 1e-3f);
    // Along the capsule's straight part, then on its rounded end.
    ASSERT_TRUE(Physics::Raycast(Ray({1.f, 3.f, 0.f}, Vector3::forward), hit));
    EXPECT_EQ(hit.collider, &rod);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Ray({-10.f, 3.f, 5.f}, Vector3::right), hit));
    EXPECT_NEAR(hit.point.x, -2.f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(2.4f, 3.f, 0.f), Vector3::forward));
}

// The enemy stands in front of the wall, so the collider hit shows whether the mask let the enemy
// count. The last mask names a layer that has no collider, so the ray finds nothing.
TEST_F(PhysicsQuery, LayerMaskSkipsOtherLayers) {
    auto& enemy = MakeBox("Enemy", {0.f, 0.f, 3.f}, Vector3::one, kEnemies);
    auto& wall = MakeBox("Wall", {0.f, 0.f, 6.f}, Vector3::one);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100.f, LayerMask::Bit(0)));
    EXPECT_EQ(hit.collider, &wall);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100.f, LayerMask::Bit(0) | LayerMask::Bit(kEnemies)));
    EXPECT_EQ(hit.collider, &enemy);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), 100.f, LayerMask::Bit(kEnemies + 1)));
}

// A query without a mask skips this layer; a caller who wants it has to pass a mask that includes
// it, here AllLayers.
TEST_F(PhysicsQuery, DefaultMaskLeavesOutIgnoreRaycastLayer) {
    MakeBox("Hidden", {0.f, 0.f, 3.f}, Vector3::one, Physics::IgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 10.f, Physics::AllLayers));
}

// The trigger stands in front of the wall, so hitting the wall means the trigger was passed over.
TEST_F(PhysicsQuery, TriggerPolicyDecidesWhetherTriggersAreHit) {
    auto& trigger = MakeBox("Trigger", {0.f, 0.f, 3.f}, Vector3::one);
    trigger.SetIsTrigger(true);
    auto& wall = MakeBox("Wall", {0.f, 0.f, 6.f}, Vector3::one);
    const Ray ray(Vector3::zero, Vector3::forward);
    RaycastHit hit;
    struct Case {
        QueryTriggerInteraction policy;
        bool globalHitsTriggers;
        Collider* expected;
    };
    // The global flag matters only under UseGlobal. The last two rows set it to the opposite of
    // what the policy asks, to prove that an explicit policy wins.
    const Case cases[] = {
        {QueryTriggerInteraction::UseGlobal, true, &trigger},
        {QueryTriggerInteraction::UseGlobal, false, &wall},
        {QueryTriggerInteraction::Ignore, true, &wall},
        {QueryTriggerInteraction::Collide, false, &trigger},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        ASSERT_TRUE(Physics::Raycast(ray, hit, 100.f, Physics::AllLayers, c.policy));
        EXPECT_EQ(hit.collider, c.expected) << static_cast<int>(c.policy) << " global " << c.globalHitsTriggers;
    }
}

// The origin is at the centre of a box reaching from -1 to 1. Neither its near side nor the far
// face the ray leaves through is reported, so the first hit is the box ahead. The 0.25 sphere also
// starts wholly inside and follows the same rule.
TEST_F(PhysicsQuery, QueriesStartingInsideAColliderDoNotReportIt) {
    auto& around = MakeBox("Around", Vector3::zero, {2.f, 2.f, 2.f});
    auto& ahead = MakeBox("Ahead", {0.f, 0.f, 5.f}, Vector3::one);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit));
    EXPECT_EQ(hit.collider, &ahead);
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.25f, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, &ahead);
    EXPECT_NE(hit.collider, &around);
}

// A ray that asks only whether it hits gives the answer of one that asks where: through rows of primitives
// and a mesh, past triggers and other layers, starting inside a box, from a mesh's back, short of all.
TEST_F(PhysicsQuery, ARayWithoutAHitRecordAnswersAsOneWithIt) {
    // The boxes are centred at z = 3, 5, 7 and 9, with the first face at 2.5, which is why a ray
    // of length 2.4 stops short. Starting inside the first box still hits the second; starting
    // inside the last leaves nothing ahead.
    for (int i = 0; i < 4; ++i) MakeBox("Row" + std::to_string(i), {0.f, 0.f, 3.f + 2.f * static_cast<float>(i)}, Vector3::one);
    auto& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({3.f, 0.f, 4.f});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& ground = GameObject::Create("Ground");
    ground.AddComponent<MeshCollider>().SetMesh(torvex::test::MakeQuadMesh(5.f, -2.f));
    MakeBox("Trigger", {-3.f, 0.f, 3.f}, Vector3::one).SetIsTrigger(true);
    MakeBox("Enemy", {-3.f, 0.f, 6.f}, Vector3::one, kEnemies);
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float distance;
        int mask;
        QueryTriggerInteraction triggers;
        bool hits;
    };
    const int all = Physics::AllLayers, notEnemies = ~LayerMask::Bit(kEnemies);
    const auto ignore = QueryTriggerInteraction::Ignore, collide = QueryTriggerInteraction::Collide;
    // The ray across runs at z = 4, through the gap between the boxes at 3 and 5, so what it meets
    // is the ball at x = 3.
    const Case cases[] = {
        {"along the row", Vector3::zero, Vector3::forward, 100.f, all, ignore, true},
        {"short of the row", Vector3::zero, Vector3::forward, 2.4f, all, ignore, false},
        {"from inside the first box", {0.f, 0.f, 3.f}, Vector3::forward, 100.f, all, ignore, true},
        {"from inside the last box", {0.f, 0.f, 9.f}, Vector3::forward, 100.f, all, ignore, false},
        {"at the ball", {3.f, 0.f, 0.f}, Vector3::forward, 100.f, all, ignore, true},
        {"down onto the mesh", {1.f, 4.f, 1.f}, Vector3::down, 100.f, all, ignore, true},
        {"up through the mesh's back", {1.f, -4.f, 1.f}, Vector3::up, 100.f, all, ignore, false},
        {"past a trigger to the enemy", {-3.f, 0.f, 0.f}, Vector3::forward, 100.f, all, ignore, true},
        {"the trigger alone", {-3.f, 0.f, 0.f}, Vector3::forward, 100.f, notEnemies, collide, true},
        {"neither trigger nor enemy", {-3.f, 0.f, 0.f}, Vector3::forward, 100.f, notEnemies, ignore, false},
        {"across everything", {-6.f, 0.f, 4.f}, Vector3::right, 100.f, all, ignore, true},
        {"above everything", {-6.f, 3.f, 4.f}, Vector3::right, 100.f, all, ignore, false},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The answer with a record is checked against the table first, so two forms that agree on
        // a wrong answer still fail.
        const bool where = Physics::Raycast(c.origin, c.direction, hit, c.distance, c.mask, c.triggers);
        EXPECT_EQ(where, c.hits) << c.what;
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.distance, c.mask, c.triggers), where) << c.what;
        // The directions are unit vectors, so the segment has the ray's length. Cutting it to 50
        // changes no answer, because the whole scene lies well within that reach.
        EXPECT_EQ(Physics::Linecast(c.origin, c.origin + c.direction * std::min(c.distance, 50.f), c.mask, c.triggers), where)
            << c.what;
    }
}

// The nearest hit of a ray is the nearest of all it passes through, in a seeded clutter of boxes (some
// turned, some moved since they were placed, some triggers), balls, upright capsules and a mesh floor.
TEST_F(PhysicsQuery, TheNearestHitIsTheNearestOfEveryHit) {
    // A fixed seed keeps the draws the same from run to run, so a failing ray number can be
    // reproduced. Adding or reordering a draw changes everything drawn after it.
    RandomGenerator random(15);
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * random.NextFloat01Inclusive(); };
    auto place = [&](GameObject& go) {
        go.transform().SetPosition({range(-10.f, 10.f), range(-1.f, 4.f), range(-10.f, 10.f)});
        go.transform().SetEulerAngles({range(0.f, 90.f), range(0.f, 360.f), 0.f});
    };
    std::vector<GameObject*> movers;
    for (int i = 0; i < 60; ++i) {
        auto& go = GameObject::Create("Piece" + std::to_string(i));
        place(go);
        // Cases 2 and 3 both fall to the default, so half of the 60 pieces are boxes. Only boxes
        // can become triggers: piece 7 is one, while piece 28 is a sphere and stays solid.
        switch (i % 4) {
            case 0: go.AddComponent<SphereCollider>().SetRadius(range(0.2f, 1.f)); break;
            case 1: go.AddComponent<CapsuleCollider>().SetRadius(range(0.2f, 0.6f)); break;
            default: {
                auto& box = go.AddComponent<BoxCollider>();
                box.SetSize({range(0.2f, 3.f), range(0.2f, 3.f), range(0.2f, 3.f)});
                box.SetIsTrigger(i % 7 == 0);
            }
        }
        if (i % 3 == 0) movers.push_back(&go);
    }
    GameObject::Create("Floor").AddComponent<MeshCollider>().SetMesh(torvex::test::MakeQuadMesh(12.f, -1.5f));
    // The step comes before the movers are placed again, so that they are moved after a frame has
    // passed rather than merely created elsewhere.
    clients.Step();
    for (GameObject* go : movers) place(*go);   // the tree now holds boxes grown for moving ones

    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 origin(range(-12.f, 12.f), range(-1.f, 5.f), range(-12.f, 12.f));
        const Vector3 direction(range(-1.f, 1.f), range(-1.f, 0.3f), range(-1.f, 1.f));
        const float distance = range(1.f, 30.f);
        // There are 61 colliders, 60 pieces and the floor, so with one entry per collider the list
        // is never cut short and its first entry can serve as the reference.
        std::array<RaycastHit, 64> all;
        const int n = Physics::RaycastNonAlloc(Ray(origin, direction), all, distance);
        RaycastHit hit;
        const bool found = Physics::Raycast(origin, direction, hit, distance);
        ASSERT_EQ(found, n > 0) << "ray " << i;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(hit.collider, all[0].collider) << "ray " << i;
        EXPECT_NEAR(hit.distance, all[0].distance, 1e-4f) << "ray " << i;
        EXPECT_NEAR(hit.normal.y, all[0].normal.y, 1e-4f) << "ray " << i;
    }
    // Guards against a run that passes because nearly all rays miss and the comparisons are
    // skipped.
    EXPECT_GT(hits, 100);
}

// The wall spans z = 4.5 to 5.5, so a line ending at 4.4 stops before it.
TEST_F(PhysicsQuery, LinecastHitsOnlyBetweenItsEnds) {
    auto& wall = MakeBox("Wall", {0.f, 0.f, 5.f}, Vector3::one);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast(Vector3::zero, {0.f, 0.f, 4.4f}));
    ASSERT_TRUE(Physics::Linecast(Vector3::zero, {0.f, 0.f, 8.f}, hit));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Backwards from the far side the near face is the other one.
    ASSERT_TRUE(Physics::Linecast({0.f, 0.f, 8.f}, Vector3::zero, hit));
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
}

// The hit distance is how far the sphere's centre travels, while the point lies on the wall. In
// the second part the wall ends at x = 2, so a line at 2.3 passes 0.3 beside it, within the
// sphere's radius of 0.5.
TEST_F(PhysicsQuery, SphereCastReportsTravelAndSurfacePoint) {
    MakeBox("Wall", {0.f, 0.f, 5.f}, {4.f, 4.f, 1.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, 20.f));
    EXPECT_NEAR(hit.distance, 4.f, 2e-3f);   // the face is at 4.5, the sphere stops half a unit short
    EXPECT_NEAR(hit.point.z, 4.5f, 2e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-2f);
    // A ray beside the box misses, the fat sphere on the same line does not.
    EXPECT_FALSE(Physics::Raycast(Vector3(2.3f, 0.f, 0.f), Vector3::forward, 20.f));
    EXPECT_TRUE(Physics::SphereCast(Vector3(2.3f, 0.f, 0.f), 0.5f, Vector3::forward, hit, 20.f));
}

// A and B begin 0.5 from the origin and the ball reaches down to y = 0.7, so the unit sphere
// touches all three. They are counted rather than compared by position, since the order of the
// results is not part of the check.
TEST_F(PhysicsQuery, CheckAndOverlapSphereFindCollidersOnceEach) {
    auto& a = MakeBox("A", {1.f, 0.f, 0.f}, Vector3::one);
    auto& b = MakeBox("B", {-1.f, 0.f, 0.f}, Vector3::one, kEnemies);
    MakeBox("Far", {10.f, 0.f, 0.f}, Vector3::one);
    auto& sphereGo = GameObject::Create("Ball");
    sphereGo.transform().SetPosition({0.f, 1.f, 0.f});
    auto& ball = sphereGo.AddComponent<SphereCollider>();
    ball.SetRadius(0.3f);

    std::array<Collider*, 8> buffer{};
    const int n = Physics::OverlapSphere(Vector3::zero, 1.f, buffer);
    ASSERT_EQ(n, 3);
    std::vector<Collider*> found(buffer.begin(), buffer.begin() + n);
    for (Collider* c : {static_cast<Collider*>(&a), static_cast<Collider*>(&b), static_cast<Collider*>(&ball)})
        EXPECT_EQ(std::count(found.begin(), found.end(), c), 1);

    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1.f, buffer, LayerMask::Bit(kEnemies)), 1);
    EXPECT_EQ(buffer[0], &b);
    // A buffer shorter than the result takes what fits.
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1.f, std::span<Collider*>(buffer.data(), 2)), 2);

    EXPECT_TRUE(Physics::CheckSphere(Vector3::zero, 1.f));
    // This sphere covers x = 4 to 6, in the gap between A, which ends at 1.5, and Far, which
    // begins at 9.5.
    EXPECT_FALSE(Physics::CheckSphere({5.f, 0.f, 0.f}, 1.f));
}

// The quad's winding makes its upper side the front. The ray from y = 4 travels 3 to the face at y
// = 1, and only 1 once the object has been raised by 2.
TEST_F(PhysicsQuery, TriangleMeshIsHitFromTheFrontOnly) {
    auto& go = GameObject::Create("Ground");
    auto& mesh = go.AddComponent<MeshCollider>();
    mesh.SetMesh(torvex::test::MakeQuadMesh(5.f, 1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1.f, 4.f, 1.f}, Vector3::down), hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray({1.f, -2.f, 1.f}, Vector3::up)));
    // Moving the object moves its triangles.
    go.transform().SetPosition({0.f, 2.f, 0.f});
    ASSERT_TRUE(Physics::Raycast(Ray({1.f, 4.f, 1.f}, Vector3::down), hit));
    EXPECT_NEAR(hit.distance, 1.f, 1e-3f);
    // Sphere casts see both sides of a mesh.
    EXPECT_TRUE(Physics::SphereCast(Vector3(1.f, -2.f, 1.f), 0.3f, Vector3::up, hit, 10.f));
}

TEST_F(PhysicsQuery, MeshWithBadIndicesIsReportedAndKeepsItsGoodTriangles) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto mesh = torvex::test::MakeQuadMesh(5.f, 0.f);
    // The quad already has triangles 0 and 1, so this one is triangle 2, and its index 99 lies
    // beyond the mesh's four vertices.
    mesh->triangles.insert(mesh->triangles.end(), {0, 1, 99});
    auto& go = GameObject::Create("Broken");
    go.AddComponent<MeshCollider>().SetMesh(mesh);
    // The sink is replaced before the checks because a failed ASSERT leaves the test at once, and
    // the sink refers to the local list of errors.
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken"), std::string::npos);
    EXPECT_NE(errors[0].find("triangle 2"), std::string::npos);
    EXPECT_TRUE(Physics::Raycast(Ray({1.f, 4.f, 1.f}, Vector3::down)));
}

// No frame is stepped here, so the queries themselves have to pick up the moves. The child's front
// face is at 7 - 0.5 = 6.5; scaling the parent's z by 3 makes the half depth 1.5 and brings the
// face to 5.5.
TEST_F(PhysicsQuery, TransformSetThisFrameIsSeenByTheNextQuery) {
    auto& box = MakeBox("Mover", {0.f, 0.f, 5.f}, Vector3::one);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 10.f));
    box.transform().SetPosition({20.f, 0.f, 5.f});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 10.f));
    // A parent's move carries its child collider along.
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.transform());
    child.AddComponent<BoxCollider>();
    parent.transform().SetPosition({0.f, 0.f, 7.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, 10.f));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Scale grows the box.
    parent.transform().SetLocalScale({1.f, 1.f, 3.f});
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, 10.f));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsQuery, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    auto& box = MakeBox("Box", {0.f, 0.f, 5.f}, Vector3::one);
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    box.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
    box.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    // Made active again first, so that the next miss can come only from the destruction.
    box.gameObject().SetActive(true);
    Object::Destroy(&box.gameObject());
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));   // at once, not at the frame's end
    clients.Step();
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
}

// Bounds are in world space: centre plus or minus half the size, so x starts at 1 - 1 = 0 and y
// ends at 2 + 2 = 4. Callers must expect a zero size from a disabled collider.
TEST_F(PhysicsQuery, BoundsFollowTheColliderAndAreEmptyWhenDisabled) {
    auto& box = MakeBox("Box", {1.f, 2.f, 3.f}, {2.f, 4.f, 6.f});
    Bounds b = box.bounds();
    EXPECT_NEAR(b.min().x, 0.f, 1e-3f);
    EXPECT_NEAR(b.max().y, 4.f, 1e-3f);
    EXPECT_NEAR(b.size().z, 6.f, 1e-3f);
    box.SetEnabled(false);
    EXPECT_EQ(box.bounds().size(), Vector3::zero);
}

// The return value is the number of entries filled, so the two unused slots of the buffer must not
// be read as hits.
TEST_F(PhysicsQuery, RaycastNonAllocListsEachColliderNearestFirst) {
    auto& a = MakeBox("A", {0.f, 0.f, 3.f}, Vector3::one);
    auto& b = MakeBox("B", {0.f, 0.f, 6.f}, Vector3::one);
    std::array<RaycastHit, 4> hits;
    ASSERT_EQ(Physics::RaycastNonAlloc(Ray(Vector3::zero, Vector3::forward), hits, 100.f), 2);
    EXPECT_EQ(hits[0].collider, &a);
    EXPECT_EQ(hits[1].collider, &b);
}

// On runs its function for the client with that index. A box made for client 0 must stay unseen by
// client 1, and gravity set for client 1 must leave client 0 at its default.
TEST_F(PhysicsQuery, EachClientHasItsOwnWorld) {
    ClientHarness two{2};
    two.On(0, [] { MakeBox("OnlyHere", {0.f, 0.f, 5.f}, Vector3::one); });
    EXPECT_TRUE(two.On(0, [] { return Physics::Raycast(Vector3::zero, Vector3::forward); }));
    EXPECT_FALSE(two.On(1, [] { return Physics::Raycast(Vector3::zero, Vector3::forward); }));
    two.On(1, [] { Physics::SetGravity({0.f, -1.f, 0.f}); });
    EXPECT_EQ(two.On(0, [] { return Physics::gravity(); }), Vector3(0.f, -9.81f, 0.f));
}

}  // namespace
