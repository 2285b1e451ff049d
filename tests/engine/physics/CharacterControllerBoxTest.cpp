#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::MakeBox;
using torvex::test::MakeFloor;
using torvex::test::MakeWalker;
using torvex::test::Walk;

namespace {

class ControllerAndBoxes : public ::testing::Test {
protected:
    ControllerAndBoxes() { MakeFloor(); }
    ClientHarness clients{1};
};

// A crate turned about the vertical, met head-on, on a face at an angle, or corner first; a low one is
// stepped onto, a high one stops the walker at its skin width from the surface it meets.
struct TurnedCrateCase {
    float yawDegrees;
    float height;
    bool climbs;
};
void PrintTo(const TurnedCrateCase& c, std::ostream* os) {
    *os << c.height << " m high, turned " << c.yawDegrees << " degrees";
}

class ControllerTurnedCrate : public ControllerAndBoxes, public ::testing::WithParamInterface<TurnedCrateCase> {};

TEST_P(ControllerTurnedCrate, StepsOntoLowOnesAndStopsAtHighOnes) {
    const TurnedCrateCase c = GetParam();
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    // Centre 3 m ahead; its nearest point lies 1 m ahead whatever the turn.
    const float yaw = c.yawDegrees * Mathf::Deg2Rad;
    const float half = 1.f / (std::fabs(std::cos(yaw)) + std::fabs(std::sin(yaw)));
    MakeBox("Crate", {0.f, c.height * 0.5f, 1.f + 2.f}, {4.f * half, c.height, 4.f * half}, 0, {0.f, c.yawDegrees, 0.f});
    Walk(clients, cc, {0.f, -2.f, 3.f}, 60);
    const Vector3 feet = cc.transform().position();
    if (c.climbs) {
        EXPECT_GT(feet.z, 1.5f);
        EXPECT_NEAR(feet.y, c.height + cc.skinWidth(), 0.02f);
        EXPECT_TRUE(cc.isGrounded());
    } else {
        EXPECT_NEAR(feet.y, cc.skinWidth(), 0.02f);
        EXPECT_TRUE(HasCollisionFlag(cc.collisionFlags(), CollisionFlags::Sides));
        // Pressed against a face or an edge (sliding along a face met at an angle), about its skin width off.
        const Vector3 local = Quaternion::Inverse(Quaternion::Euler(0.f, c.yawDegrees, 0.f)) * (feet - Vector3(0.f, 0.f, 3.f));
        const float dx = std::max(std::fabs(local.x) - 2.f * half, 0.f);
        const float dz = std::max(std::fabs(local.z) - 2.f * half, 0.f);
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), cc.radius() + cc.skinWidth(), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, ControllerTurnedCrate,
                         ::testing::Values(TurnedCrateCase{0.f, 0.3f, true}, TurnedCrateCase{30.f, 0.3f, true},
                                           TurnedCrateCase{45.f, 0.3f, true}, TurnedCrateCase{0.f, 0.6f, false},
                                           TurnedCrateCase{20.f, 0.6f, false}, TurnedCrateCase{45.f, 0.6f, false},
                                           TurnedCrateCase{90.f, 0.6f, false}));

// Beside a ledge's top edge, higher than a step: the walker comes down past the edge without landing on
// it, whether it drops from above (starting beside the edge, clear of it) or walks into it.
TEST_F(ControllerAndBoxes, DropsBesideALedgeEdgeItDoesNotReach) {
    MakeBox("Ledge", {0.f, 0.25f, 5.f}, {10.f, 0.5f, 8.f});
    auto& cc = MakeWalker({0.f, 1.f, 0.5f});
    Walk(clients, cc, {0.f, -6.f, 0.f}, 30);
    EXPECT_NEAR(cc.transform().position().y, cc.skinWidth(), 0.02f);
    EXPECT_NEAR(cc.transform().position().z, 0.5f, 1e-4f);
}

TEST_F(ControllerAndBoxes, LandsOnALedgeEdgeItOverhangs) {
    MakeBox("Ledge", {0.f, 0.25f, 5.f}, {10.f, 0.5f, 8.f});
    // Its axis 0.1 m short of the edge: the rounded bottom rests on the edge, below the top of a step.
    auto& cc = MakeWalker({0.f, 1.f, 0.9f});
    cc.Move({0.f, -0.6f, 0.f});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_GT(cc.transform().position().y, 0.5f);
}

// The colliders hanging under a controller move with it at once: a query right after the move, before
// any frame, finds them where the controller went.
TEST_F(ControllerAndBoxes, ItsChildCollidersAreWhereItWentRightAfterTheMove) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    auto& hitBox = GameObject::Create("HitBox", &cc.transform());
    hitBox.transform().SetLocalPosition({0.f, 0.9f, 0.f});
    hitBox.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    hitBox.SetLayer(9);
    clients.Step();
    cc.Move({3.f, 0.f, 0.f});
    RaycastHit hit;
    const int mask = LayerMask::Bit(9);
    EXPECT_FALSE(Physics::Raycast(Ray({0.f, 0.95f, -5.f}, Vector3::forward), hit, 10.f, mask));
    ASSERT_TRUE(Physics::Raycast(Ray({3.f, 0.95f, -5.f}, Vector3::forward), hit, 10.f, mask));
    EXPECT_EQ(hit.collider, hitBox.GetComponent<BoxCollider>());
}

// The same for a collider that joins the controller later, and one that leaves it: each is found where
// its own chain of parents puts it.
TEST_F(ControllerAndBoxes, CollidersJoiningOrLeavingItAreFoundWhereTheyBelong) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    auto& stays = GameObject::Create("Stays", &cc.transform());
    stays.transform().SetLocalPosition({0.f, 3.f, 0.f});   // both clear above the walker
    stays.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    auto& joins = GameObject::Create("Joins");
    joins.transform().SetPosition({0.f, 2.5f, 0.f});
    joins.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    for (GameObject* go : {&stays, &joins}) go->SetLayer(9);
    clients.Step();
    cc.Move({2.f, 0.f, 0.f});   // the scene knows who hangs under the controller now
    joins.transform().SetParent(&cc.transform());
    stays.transform().SetParent(nullptr);
    clients.Step();
    cc.Move({2.f, 0.f, 0.f});
    const int mask = LayerMask::Bit(9);
    RaycastHit hit;
    struct Probe {
        Vector3 origin;
        const GameObject* expected;
    };
    for (const Probe& probe : {Probe{{2.f, 3.05f, -5.f}, &stays}, Probe{{2.f, 2.5f, -5.f}, &joins},
                               Probe{{0.f, 2.5f, -5.f}, nullptr}, Probe{{4.f, 3.05f, -5.f}, nullptr}}) {
        const bool found = Physics::Raycast(Ray(probe.origin, Vector3::forward), hit, 10.f, mask);
        EXPECT_EQ(found, probe.expected != nullptr) << probe.origin.x << ", " << probe.origin.y;
        if (found && probe.expected) {
            EXPECT_EQ(&hit.collider->gameObject(), probe.expected);
        }
    }
}

}  // namespace
