/*
 * Drives the view's bob through the shared LocalPlayerState values and measures how far the view
 * leaves its rest height. Each test sets a speed, steps the client and reads the height; the phase
 * advances by speed times _speedCoef while walking and by 1 rad/s once the player stops. The
 * shared values keep their last setting, so a test has to stop the walk itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/weapons/Bobbing.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector3;
using test::kFrame;

namespace {

class BobbingTest : public ::testing::Test {
protected:
    static constexpr float kAmount = 0.2f;
    static constexpr float kSpeedCoef = 2.f;
    // A rest height other than 0 lets a bob around the origin be told from one around the rest
    // position.
    const Vector3 kRest{0.f, 1.f, 0.f};

    void SetUp() override {
        auto& go = engine::GameObject::Create("View");
        go.transform().SetLocalPosition(kRest);
        bob = &go.AddComponent<Bobbing>();
        bob->_bobbingAmount = kAmount;
        bob->_speedCoef = kSpeedCoef;
        *LocalPlayerState::BobbingAllowed = true;
        clients.Step();   // starts: the rest position is taken
    }

    void Walk(float speed, bool grounded = true) {
        *LocalPlayerState::HorizontalVelocity = speed;
        *LocalPlayerState::IsGrounded = grounded;
    }
    float Height() const { return bob->transform().localPosition().y - kRest.y; }

    test::ClientHarness clients{1};
    Bobbing* bob = nullptr;
};

TEST_F(BobbingTest, WalkingOnTheGroundBobsWithinItsHeightAndStandingStillDoesNot) {
    struct Case {
        float speed;
        bool grounded;
        bool bobs;
    };
    // The limit lies at a speed of 1 and includes it: 1 bobs, 0.99 does not. In the air even 3
    // does not.
    const Case cases[] = {{3.f, true, true}, {1.f, true, true}, {0.99f, true, false}, {3.f, false, false}, {0.f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << (c.grounded ? " on the ground" : " in the air"));
        Walk(c.speed, c.grounded);
        float highest = 0.f, lowest = 0.f;
        // 300 frames are 5 s. The slowest walk that bobs, speed 1, covers 2 rad/s x 5 s = 10 rad,
        // more than a full cycle of 6.28, so both the top and the bottom are passed.
        for (int i = 0; i < 300; ++i) {
            clients.Step();
            highest = std::max(highest, Height());
            lowest = std::min(lowest, Height());
        }
        EXPECT_LE(highest, kAmount);
        EXPECT_GE(lowest, -kAmount);
        EXPECT_EQ(highest > 0.05f && lowest < -0.05f, c.bobs);
        Walk(0.f);
        // Even a whole cycle at 1 rad/s takes only 6.28 s, so 10 s leave no height over for the
        // next case.
        clients.RunFor(10.f);   // run out and settle before the next case
    }
}

TEST_F(BobbingTest, StoppingMidStrideRunsOutAtOneRadianPerSecondThenRestsAtTheStart) {
    // 6 rad/s of phase for 15 frames: 1.5 rad, near the top of the stride.
    Walk(3.f);
    clients.Run(15);
    ASSERT_GT(Height(), 0.05f);
    Walk(0.f);
    // The rest of the way to the crossing at pi is 1.64 rad: at 1 rad/s it is still on its way down
    // after 1.4 s, where walking speed would have crossed within a quarter second.
    clients.RunFor(1.4f);
    EXPECT_GT(Height(), 0.01f);
    // 1.8 s after stopping the phase would be 1.5 + 1.8 = 3.3 rad, just past pi, so the view must
    // be about at rest height.
    clients.RunFor(0.4f);
    const float justAfter = Height();
    EXPECT_LT(std::abs(justAfter), 0.03f);
    clients.RunFor(2.f);
    EXPECT_NEAR(Height(), 0.f, 1e-4f);
    EXPECT_NEAR(bob->transform().localPosition().x, kRest.x, 1e-6f);
    clients.RunFor(2.f);
    EXPECT_NEAR(Height(), 0.f, 1e-4f) << "and stays there";
}

TEST_F(BobbingTest, WithTheBobNotAllowedTheViewStaysWhereItIsAndTheStrideStartsOver) {
    Walk(3.f);
    clients.Run(15);
    const float held = Height();
    *LocalPlayerState::BobbingAllowed = false;
    clients.Run(60);
    EXPECT_FLOAT_EQ(Height(), held);
    *LocalPlayerState::BobbingAllowed = true;
    // No step lies between allowing the bob and stopping, so no walking frame can lift the view
    // again.
    Walk(0.f);
    clients.RunFor(3.f);
    EXPECT_NEAR(Height(), 0.f, 1e-4f);
}

TEST_F(BobbingTest, DisablingPutsTheViewBackAtItsStart) {
    Walk(3.f);
    clients.Run(15);
    ASSERT_GT(Height(), 0.05f);
    // No step follows: the view has to be back by the time this call returns.
    bob->SetEnabled(false);
    EXPECT_EQ(bob->transform().localPosition(), kRest);
}

}  // namespace
