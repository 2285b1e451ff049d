#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/PawnEdgeFall.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/TouchInput.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/PawnTemplates.h"
#include "tests/game/character/pawn/PawnCourse.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kLedgeHeight = 3.f;
constexpr int kFps = 60;

// A floor at y 0 and a block 3 high over x in [-5, 5], z in [-20, -10]: its +Z edge drops to the floor.
class LedgeCourse : public test::PawnCourse {
protected:
    LedgeCourse() {
        Box({0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
        Box({0.f, kLedgeHeight * 0.5f, -15.f}, {10.f, kLedgeHeight, 10.f});
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) TouchInput::SetAxis(axis, 0.f);
        TouchInput::SetButton("Jump", false);
    }

    // Steps until the pawn on the edge starts rolling; false when it never does.
    bool RunUntilRolling(PawnMovement& pawn) {
        for (int i = 0; i < kFps && pawn.InputEnabled(); ++i) clients.Step();
        return !pawn.InputEnabled();
    }
};

}  // namespace

TEST_F(LedgeCourse, APawnStandingStillOnAnEdgeRollsOffForHalfASecondAndGetsItsInputBack) {
    // The capsule's centre is 0.2 inside the edge: it rests on the ledge with its front over the drop.
    PawnMovement& pawn = Spawn({0.f, kLedgeHeight, -10.2f}, 0.f);
    auto& edgeFall = *pawn.GetComponent<PawnEdgeFall>();
    int framesBeforeRoll = 0;
    while (pawn.InputEnabled() && framesBeforeRoll++ < kFps) clients.Step();
    ASSERT_FALSE(pawn.InputEnabled()) << "never started rolling";
    EXPECT_EQ(edgeFall.CurrentState(), PawnEdgeFall::State::RollingOverEdge);

    int framesWithoutInput = 0;
    while (!pawn.InputEnabled() && framesWithoutInput < 2 * kFps) {
        clients.Step();
        ++framesWithoutInput;
    }
    EXPECT_TRUE(pawn.InputEnabled()) << "the roll must give the input back";
    EXPECT_NEAR(framesWithoutInput, kFps / 2, 1);
    EXPECT_EQ(edgeFall.CurrentState(), PawnEdgeFall::State::Normal);

    clients.Run(2 * kFps);
    EXPECT_GT(pawn.Position().z, -10.f) << "off the ledge";
    EXPECT_NEAR(pawn.Position().y, kSkin, 0.02f) << "landed on the floor below";
    EXPECT_TRUE(pawn.InputEnabled());
}

TEST_F(LedgeCourse, APawnStandingStillWithGroundAheadNeverRolls) {
    PawnMovement& pawn = Spawn({0.f, kLedgeHeight, -15.f}, 0.f);
    clients.Run(2 * kFps);
    EXPECT_TRUE(pawn.InputEnabled());
    EXPECT_EQ(pawn.GetComponent<PawnEdgeFall>()->CurrentState(), PawnEdgeFall::State::Normal);
    EXPECT_NEAR(pawn.Position().y, kLedgeHeight + kSkin, 0.02f);
}

TEST_F(LedgeCourse, ARollCutShortStillGivesTheInputBack) {
    // The life ends in the middle of a roll, or the component is switched off.
    {
        PawnMovement& pawn = Spawn({-2.f, kLedgeHeight, -10.2f}, 0.f);
        ASSERT_TRUE(RunUntilRolling(pawn));
        PawnComponent::DetachBody(pawn.gameObject());
        EXPECT_TRUE(pawn.InputEnabled()) << "body detached";
        EXPECT_EQ(pawn.GetComponent<PawnEdgeFall>()->CurrentState(), PawnEdgeFall::State::Normal);
        engine::Object::Destroy(&pawn.gameObject());
        clients.Step();
    }
    {
        PawnMovement& pawn = Spawn({2.f, kLedgeHeight, -10.2f}, 0.f);
        ASSERT_TRUE(RunUntilRolling(pawn));
        pawn.GetComponent<PawnEdgeFall>()->SetEnabled(false);
        EXPECT_TRUE(pawn.InputEnabled()) << "component switched off";
    }
}
