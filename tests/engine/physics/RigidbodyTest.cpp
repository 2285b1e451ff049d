/*
 * Drops and pushes a small ball above a floor and checks the motion, contacts and trigger
 * callbacks that come out. Each test builds its ball with MakeBall, changes it through Rigidbody
 * or Transform, lets the harness run simulated time, and then reads the state back. Expected
 * numbers come from plain mechanics, with tolerances for the fixed step. Some checks run before
 * any step, because the change must show at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionReceiver.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::MakeBox;
using torvex::test::MakeFloor;

namespace {

class CollisionLog final : public Behaviour, public ICollisionReceiver {
public:
    // Holds copies, so the tests can read the contacts after the callbacks have returned.
    std::vector<Collision> enters;
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
};

Rigidbody& MakeBall(const Vector3& position, float radius = 0.25f) {
    auto& go = GameObject::Create("Ball");
    go.transform().SetPosition(position);
    auto& body = go.AddComponent<Rigidbody>();
    go.AddComponent<SphereCollider>().SetRadius(radius);
    return body;
}

class BodyOnFloor : public ::testing::Test {
protected:
    // Members are built in declaration order, so the harness exists before MakeFloor creates
    // anything.
    BodyOnFloor() : floor(MakeFloor()) {}
    ClientHarness clients{1};
    BoxCollider& floor;
};

TEST_F(BodyOnFloor, FallsLandsAndReportsTheImpactOnceToBothSides) {
    auto& ball = MakeBall({0.f, 3.f, 0.f});
    auto& ballLog = ball.gameObject().AddComponent<CollisionLog>();
    auto& floorLog = floor.gameObject().AddComponent<CollisionLog>();
    clients.RunFor(0.3f);
    EXPECT_LT(ball.transform().position().y, 3.f - 0.3f);   // about g t^2 / 2 = 0.44 down
    // Free fall for 0.3 s gives about 9.81 * 0.3 = 2.9 units per second downward.
    EXPECT_LT(ball.velocity().y, -2.f);
    clients.RunFor(3.f);
    // At rest the centre lies one radius, 0.25, above the floor's top at y = 0.
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(ball.velocity().magnitude(), 0.f, 0.1f);

    // The ball has been lying on the floor for a while by now, so a single entry also shows that
    // lasting contact does not count as a new enter.
    ASSERT_EQ(ballLog.enters.size(), 1u);
    const Collision& hit = ballLog.enters[0];
    EXPECT_EQ(hit.collider, &floor);
    // The floor has no rigid body, so the ball's side gets null here, while the floor's side gets
    // the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Dropped from 2.75 units above contact: about sqrt(2 g h) = 7.3 units per second.
    EXPECT_NEAR(hit.relativeVelocity.magnitude(), 7.3f, 0.5f);
    EXPECT_GT(hit.relativeVelocity.y, 0.f);   // the floor comes up at the ball
    EXPECT_GT(hit.normal.y, 0.9f);
    ASSERT_EQ(floorLog.enters.size(), 1u);
    EXPECT_EQ(floorLog.enters[0].rigidbody, &ball);
}

TEST_F(BodyOnFloor, ForceModesChangeVelocityAsDocumented) {
    Physics::SetGravity(Vector3::zero);
    auto& ball = MakeBall({0.f, 5.f, 0.f});
    ball.SetMass(2.f);
    ball.AddForce({0.f, 0.f, 4.f}, ForceMode::Impulse);
    // An impulse is divided by the mass and acts without a step: 4 / 2 = 2.
    EXPECT_NEAR(ball.velocity().z, 2.f, 1e-4f);
    ball.AddForce({1.f, 0.f, 0.f}, ForceMode::VelocityChange);
    // VelocityChange ignores the mass: 1 stays 1 although the ball has mass 2.
    EXPECT_NEAR(ball.velocity().x, 1.f, 1e-4f);
    // Clears the two earlier changes, so the last check measures the force alone.
    ball.SetVelocity(Vector3::zero);
    ball.AddForce({0.f, 0.f, 100.f}, ForceMode::Force);   // over one fixed step: 100 / 2 * 0.02
    clients.RunFor(Time::fixedDeltaTime());
    EXPECT_NEAR(ball.velocity().z, 1.f, 0.05f);
}

TEST_F(BodyOnFloor, DragSlowsAndGravityCanBeSwitchedOff) {
    auto& ball = MakeBall({0.f, 5.f, 0.f});
    ball.SetUseGravity(false);
    ball.SetDrag(2.f);
    ball.SetVelocity({3.f, 0.f, 0.f});
    clients.RunFor(1.f);
    EXPECT_NEAR(ball.transform().position().y, 5.f, 1e-3f);
    // Exponential decay at rate 2 leaves about 3 * e^-2 = 0.41 after one second, just under the
    // bound.
    EXPECT_LT(ball.velocity().x, 0.5f);
    EXPECT_GT(ball.velocity().x, 0.f);
}

TEST_F(BodyOnFloor, SettingTheTransformTeleportsTheBody) {
    auto& ball = MakeBall({0.f, 3.f, 0.f});
    clients.RunFor(0.2f);
    ball.transform().SetPosition({5.f, 10.f, 0.f});
    // No step has run since the move, so the query has to find the body at its new place by
    // itself.
    EXPECT_TRUE(Physics::CheckSphere({5.f, 10.f, 0.f}, 0.1f));
    clients.Step();
    EXPECT_NEAR(ball.transform().position().x, 5.f, 1e-3f);
    // One step of falling costs far less than half a unit. Had the body kept its old place, the
    // step would have put the transform back near y = 3.
    EXPECT_GT(ball.transform().position().y, 9.5f);
}

TEST_F(BodyOnFloor, KinematicBodyStaysWhereItsTransformIs) {
    auto& ball = MakeBall({0.f, 3.f, 0.f});
    ball.SetIsKinematic(true);
    clients.RunFor(0.5f);
    EXPECT_NEAR(ball.transform().position().y, 3.f, 1e-4f);
    ball.SetIsKinematic(false);
    clients.RunFor(0.5f);
    // Half a second of free fall is about 1.2 units, from 3 down to about 1.8.
    EXPECT_LT(ball.transform().position().y, 2.f);
}

TEST_F(BodyOnFloor, BodyEnteringATriggerRaisesTriggerCallbacks) {
    class Counter final : public Behaviour, public ITriggerReceiver {
    public:
        int enters = 0, exits = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
        void OnTriggerExit(Collider&) override { ++exits; }
    };
    auto& zone = MakeBox("Zone", {0.f, 2.f, 0.f}, {2.f, 1.f, 2.f});
    zone.SetIsTrigger(true);
    auto& counter = zone.gameObject().AddComponent<Counter>();
    MakeBall({0.f, 4.f, 0.f});
    // The zone spans y 1.5 to 2.5. The ball comes to rest with its top at 0.5, well below it, so
    // it has both entered and left in this time.
    clients.RunFor(2.f);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_EQ(counter.exits, 1);
}

TEST_F(BodyOnFloor, BouncyBallLosesHeightButBounces) {
    auto& ball = MakeBall({0.f, 3.f, 0.f});
    auto& collider = *ball.gameObject().GetComponent<SphereCollider>();
    collider.SetMaterial({0.6f, 0.9f});
    floor.SetMaterial({0.6f, 0.9f});
    float highestAfterBounce = 0.f;
    bool bounced = false;
    for (int i = 0; i < 120; ++i) {
        clients.Step();
        // The ball starts at rest and falls, so an upward speed above 1 can only follow a rebound.
        // Heights count from then on; otherwise the starting height of 3 would be the highest.
        if (ball.velocity().y > 1.f) bounced = true;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, ball.transform().position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfterBounce, 1.f);
    EXPECT_LT(highestAfterBounce, 3.f);
}

}  // namespace
