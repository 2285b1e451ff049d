/*
 * Moves a capsule-shaped character controller through simple scenes of boxes and ramps and checks
 * where it stops, what it reports and what it ignores. A test places a walker on the shared floor,
 * adds obstacles, and either makes single moves or walks for a number of frames at a steady
 * velocity. Positions are those of the feet, and a blocked walker is expected to rest its skin
 * width away from the surface, so most bounds are built from its radius and skin width.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::kFrame;
using torvex::test::MakeBox;
using torvex::test::MakeFloor;
using torvex::test::MakeRamp;
using torvex::test::MakeWalker;
using torvex::test::Walk;

namespace {

// Walking speed with the steady downward push a game applies while grounded.
const Vector3 kForward(0.f, -2.f, 3.f);

// `clients` is a member, so it exists before the constructor body makes the floor.
class ControllerOnFloor : public ::testing::Test {
protected:
    ControllerOnFloor() { MakeFloor(); }
    ClientHarness clients{1};
};

TEST_F(ControllerOnFloor, LandsSkinWidthAboveGroundAndIsGrounded) {
    auto& cc = MakeWalker({0.f, 1.f, 0.f});
    // From a height of 1 the full move would end at -2; the floor cuts it short. The flags must
    // equal Below, so a side contact would fail the test too.
    const CollisionFlags flags = cc.Move({0.f, -3.f, 0.f});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, cc.skinWidth(), 0.01f);
}

TEST_F(ControllerOnFloor, GroundedAndVelocityDescribeTheMostRecentMoveOnly) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    clients.Step();   // velocity is per second of the frame's time
    cc.Move({0.f, 0.f, 0.05f});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().z, 0.05f / kFrame, 0.05f);
    // Rising clears the grounded state, and the z velocity of the previous move is gone as well:
    // nothing carries over between moves.
    cc.Move({0.f, 0.5f, 0.f});
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().y, 0.5f / kFrame, 0.05f);
    EXPECT_NEAR(cc.velocity().z, 0.f, 1e-4f);
    // A zero move is still the most recent move, so it resets both the flags and the velocity.
    cc.Move(Vector3::zero);
    EXPECT_EQ(cc.collisionFlags(), CollisionFlags::None);
    EXPECT_EQ(cc.velocity(), Vector3::zero);
}

TEST_F(ControllerOnFloor, MoveShorterThanMinMoveDistanceIsNotMade) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    cc.SetMinMoveDistance(0.01f);
    cc.Move({0.f, 0.f, 0.005f});
    EXPECT_NEAR(cc.transform().position().z, 0.f, 1e-6f);
    cc.Move({0.f, 0.f, 0.02f});
    // The result is 0.02 and not 0.025: the skipped 0.005 is not saved up for the next move.
    EXPECT_NEAR(cc.transform().position().z, 0.02f, 1e-4f);
}

// Ledges at a fraction of the step offset; the walker starts on the floor in front of them.
struct LedgeCase {
    float heightInSteps;
    bool climbs;
};
// GoogleTest finds this through the namespace of its argument, so it must stay beside LedgeCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LedgeCase& c, std::ostream* os) { *os << c.heightInSteps << " x stepOffset"; }

class ControllerLedge : public ControllerOnFloor, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(ControllerLedge, ClimbsLedgesUpToStepOffset) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    const float height = GetParam().heightInSteps * cc.stepOffset();
    // The centre at z = 5 and a depth of 8 put the near face at z = 1. Sixty frames at 3 units per
    // second would cover about 3, enough to get well past it.
    MakeBox("Ledge", {0.f, height * 0.5f, 5.f}, {10.f, height, 8.f});
    Walk(clients, cc, kForward, 60);
    const Vector3 feet = cc.transform().position();
    if (GetParam().climbs) {
        EXPECT_GT(feet.z, 2.f);
        EXPECT_NEAR(feet.y, height + cc.skinWidth(), 0.02f);
        EXPECT_TRUE(cc.isGrounded());
    } else {
        // Stopped in front of the face, the axis is at least one radius short of z = 1.
        EXPECT_LT(feet.z, 1.f - cc.radius());
        EXPECT_NEAR(feet.y, cc.skinWidth(), 0.02f);
        EXPECT_TRUE(HasCollisionFlag(cc.collisionFlags(), CollisionFlags::Sides));
    }
}

// A ledge of exactly the step offset is still climbed; 1.25 times that is already a wall.
INSTANTIATE_TEST_SUITE_P(Heights, ControllerLedge,
                         ::testing::Values(LedgeCase{0.5f, true}, LedgeCase{1.f, true}, LedgeCase{1.25f, false},
                                           LedgeCase{3.f, false}));

struct SlopeCase {
    float degrees;
    bool climbs;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class ControllerSlope : public ControllerOnFloor, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerSlope, WalksUpSlopesWithinTheLimitAndTreatsSteeperOnesAsWalls) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    MakeRamp(GetParam().degrees, 1.f);
    Walk(clients, cc, kForward, 90);
    const Vector3 feet = cc.transform().position();
    if (GetParam().climbs) {
        EXPECT_GT(feet.y, 1.f);
        EXPECT_TRUE(cc.isGrounded());
    } else {
        // The walker may still get up as far as a step on a steep ramp, so the bound allows the
        // step offset and a little more.
        EXPECT_LT(feet.y, cc.stepOffset() + 0.1f);
        EXPECT_LT(feet.z, 1.5f);
    }
}

// The cases lie on both sides of the slope limit, which is between 40 and 55 degrees here.
INSTANTIATE_TEST_SUITE_P(Angles, ControllerSlope,
                         ::testing::Values(SlopeCase{20.f, true}, SlopeCase{40.f, true}, SlopeCase{55.f, false},
                                           SlopeCase{70.f, false}));

TEST_F(ControllerOnFloor, SlidesAlongAWallItWalksIntoAtAnAngle) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    MakeBox("Wall", {0.f, 1.5f, 2.f}, {40.f, 3.f, 1.f});   // its near face at z = 1.5
    // The horizontal part is scaled to 3 before the downward push is added, so the push does not
    // take away walking speed.
    const Vector3 diagonal = Vector3(1.f, 0.f, 1.f).normalized() * 3.f + Vector3(0.f, -2.f, 0.f);
    Walk(clients, cc, diagonal, 60);
    const Vector3 feet = cc.transform().position();
    EXPECT_NEAR(feet.z, 1.5f - cc.radius() - cc.skinWidth(), 0.02f);
    // The part of the motion along the wall is kept: about 3 * cos(45) units in one second.
    EXPECT_GT(feet.x, 1.8f);
    // 3 * cos(45) is about 2.12. Well above that, the blocked part of the motion would have been
    // turned into extra speed along the wall.
    EXPECT_LT(feet.x, 2.2f);
    EXPECT_TRUE(HasCollisionFlag(cc.collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(ControllerOnFloor, StopsInACornerWithoutPassingEitherWall) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    MakeBox("WallZ", {0.f, 1.5f, 2.f}, {40.f, 3.f, 1.f});
    MakeBox("WallX", {2.f, 1.5f, 0.f}, {1.f, 3.f, 40.f});
    // Without walls this would reach 4.5 on both axes. Both near faces are at 1.5, and sliding off
    // one wall must not carry the walker through the other.
    Walk(clients, cc, Vector3(3.f, -2.f, 3.f), 90);
    const Vector3 feet = cc.transform().position();
    EXPECT_LE(feet.z, 1.5f - cc.radius() - cc.skinWidth() + 0.01f);
    EXPECT_LE(feet.x, 1.5f - cc.radius() - cc.skinWidth() + 0.01f);
}

TEST_F(ControllerOnFloor, ReportsAboveWhenItsHeadMeetsACeiling) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    MakeBox("Ceiling", {0.f, 3.f, 0.f}, {10.f, 1.f, 10.f});   // underside at 2.5
    const CollisionFlags flags = cc.Move({0.f, 2.f, 0.f});
    EXPECT_TRUE(HasCollisionFlag(flags, CollisionFlags::Above));
    // Feet plus height is the top of the capsule, which stops its skin width below the underside.
    EXPECT_NEAR(cc.transform().position().y + cc.height(), 2.5f - cc.skinWidth(), 0.02f);
}

TEST_F(ControllerOnFloor, SettingTheTransformTeleportsIt) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    cc.Move({0.f, -0.1f, 0.f});
    cc.transform().SetPosition({10.f, 3.f, 0.f});
    // Queries see the capsule at once.
    RaycastHit hit;
    // No move or frame comes between setting the position and this ray, so the teleport itself has
    // to update what queries see.
    ASSERT_TRUE(Physics::Raycast(Ray({10.f, 4.f, -5.f}, Vector3::forward), hit));
    EXPECT_EQ(hit.collider, &cc);
    EXPECT_FALSE(Physics::Raycast(Ray({0.f, 1.f, -5.f}, Vector3::forward), 4.f));
    // The next move starts where it was put.
    cc.Move({0.f, -5.f, 0.f});
    EXPECT_NEAR(cc.transform().position().x, 10.f, 1e-4f);
    EXPECT_NEAR(cc.transform().position().y, cc.skinWidth(), 0.01f);
}

TEST_F(ControllerOnFloor, OverlapRecoveryPushesItOutOnlyWhenSwitchedOn) {
    for (bool recovery : {false, true}) {
        auto& cc = MakeWalker({0.f, 0.05f, 0.f});
        auto& box = MakeBox("Crate", {0.8f, 1.f, 0.f}, {1.f, 2.f, 1.f});   // its left face at x = 0.3
        cc.SetEnableOverlapRecovery(recovery);
        // The move is tiny and along z, so any change in x comes from the recovery.
        cc.Move({0.f, 0.f, 0.01f});
        const float x = cc.transform().position().x;
        // The crate's face at 0.3 lies inside the capsule. Recovery pushes the walker towards
        // negative x until its radius and skin width fit in front of that face; switched off, x
        // stays 0.
        if (recovery) EXPECT_NEAR(x, 0.3f - cc.radius() - cc.skinWidth(), 0.01f);
        else EXPECT_NEAR(x, 0.f, 1e-4f);
        // The next pass builds a walker and a crate in the same places, so these must be gone at
        // once and not at a later frame.
        Object::DestroyImmediate(&cc.gameObject());
        Object::DestroyImmediate(&box.gameObject());
    }
}

TEST_F(ControllerOnFloor, DisabledControllerNeitherMovesNorBlocksRays) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move({0.f, 0.f, 1.f}), CollisionFlags::None);
    EXPECT_NEAR(cc.transform().position().z, 0.f, 1e-6f);
    EXPECT_FALSE(Physics::Raycast(Ray({0.f, 1.f, -5.f}, Vector3::forward), 10.f));
    cc.SetEnabled(true);
    // Enabling is enough to make it visible to rays again, without a move or a frame.
    EXPECT_TRUE(Physics::Raycast(Ray({0.f, 1.f, -5.f}, Vector3::forward), 10.f));
}

TEST_F(ControllerOnFloor, LayerCollisionMatrixLetsItPassThroughIgnoredLayers) {
    constexpr int kGhostLayer = 12;
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    MakeBox("GhostWall", {0.f, 1.5f, 2.f}, {40.f, 3.f, 1.f}, kGhostLayer);
    Physics::IgnoreLayerCollision(0, kGhostLayer);
    // Asked with the layers swapped: the setting holds for the pair, whichever comes first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGhostLayer, 0));
    Walk(clients, cc, kForward, 60);
    // The wall's far face is at z = 2.5, so the walker has passed right through it.
    EXPECT_GT(cc.transform().position().z, 2.5f);
}

TEST_F(ControllerOnFloor, ItsOwnChildCollidersNeverBlockIt) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    auto& hitBox = GameObject::Create("HitBox", &cc.transform());
    hitBox.transform().SetLocalPosition({0.f, 0.9f, 0.3f});
    // The box reaches from z = 0 to 0.6 ahead of the walker's axis. If it counted as an obstacle,
    // it would stop the walk from the start.
    hitBox.AddComponent<BoxCollider>().SetSize({0.6f, 1.6f, 0.6f});
    Walk(clients, cc, kForward, 30);
    // Thirty frames at 3 units per second give the full 1.5.
    EXPECT_NEAR(cc.transform().position().z, 1.5f, 0.05f);
    EXPECT_NEAR(cc.transform().position().y, cc.skinWidth(), 0.02f);
}

TEST_F(ControllerOnFloor, OtherControllersBlockIt) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    MakeWalker({0.f, 0.05f, 2.f}, "Other");
    Walk(clients, cc, kForward, 60);
    // The axes end up two radii and one skin width apart: the gap is kept once, not once for each
    // walker.
    EXPECT_NEAR(cc.transform().position().z, 2.f - 2.f * cc.radius() - cc.skinWidth(), 0.03f);
}

}  // namespace
