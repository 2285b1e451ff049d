/*
 * Drives a pawn frame by frame over a course of boxes and checks how it walks, jumps, falls, turns
 * and pitches. The fixture builds the boxes; a test spawns a pawn and then usually calls Hold,
 * which writes a command to the static touch registry and steps the clients, so input arrives
 * through the input copy rather than by a direct call. Results are read from the pawn and from the
 * shared LocalPlayerState values. Smoothed values need frames to settle, so many tests run a
 * stretch of frames before they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/OfflinePawn.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/TouchInput.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/PawnTemplates.h"
#include "tests/game/character/pawn/PawnCourse.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Units per second. The expectations below are multiples of it, so it has to agree with the
// configured value.
constexpr float kSpeed = 5.f;     // assets/PawnConfig.json
// The tests count time in frames: kFps steps of the default length stand for one second, so 2 *
// kFps frames at kSpeed cover 10 units.
constexpr int kFps = 60;

// A small course on "Default", each feature far enough from the others for its own run:
//   floor:   top at y 0 over x, z in [-30, 30]
//   step:    0.3 high (under the step offset), x in [8, 12], z in [-2, 2]
//   cliff:   top at y 3, x in [-5, 5], z in [-20, -10]; the floor lies 3 below its edges
//   ceiling: underside at y 2.2 over x in [-12, -8], z in [-2, 2]
//   tower:   top at y 25 around x 100, with nothing under it
class SmallCourse : public test::PawnCourse {
protected:
    // Box takes the centre and the full size, so a top lies at centre plus half the height: 0.15 +
    // 0.15 = 0.3 for the step, 1.5 + 1.5 = 3 for the cliff, 24.5 + 0.5 = 25 for the tower. The
    // underside of the ceiling is 2.45 - 0.25 = 2.2.
    SmallCourse() {
        Box({0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f}, "Floor");
        Box({10.f, 0.15f, 0.f}, {4.f, 0.3f, 4.f}, "Step");
        Box({0.f, 1.5f, -15.f}, {10.f, 3.f, 10.f}, "Cliff");
        Box({-10.f, 2.45f, 0.f}, {4.f, 0.5f, 4.f}, "Ceiling");
        Box({100.f, 24.5f, 0.f}, {10.f, 1.f, 10.f}, "Tower");
        // The registry is static, so values set before this fixture existed would otherwise reach
        // its first pawn.
        SetRegistry({});
    }

    // Frames with the touch registry holding the same values, as controls held still write them; the
    // input copy hands them to the local pawn's movement every frame.
    void Hold(PawnMovement&, const MovementCommand& command, int frames, float dt = test::kFrame) {
        for (int i = 0; i < frames; ++i) {
            SetRegistry(command);
            clients.Step(dt);
        }
        // Neutral values are written after the last step, so the pawn sees the release only at the
        // next step. A smoothed movement is still under way when Hold returns; callers that need
        // rest follow it with Idle.
        SetRegistry({});
    }
    // Writes all five controls each time, so a field left out of a command replaces the earlier
    // value with its default instead of keeping it.
    static void SetRegistry(const MovementCommand& c) {
        TouchInput::SetAxis("Horizontal", c.horizontal);
        TouchInput::SetAxis("Vertical", c.vertical);
        TouchInput::SetAxis("Mouse X", c.mouseX);
        TouchInput::SetAxis("Mouse Y", c.mouseY);
        TouchInput::SetButton("Jump", c.jumpPressed);
    }
    // Lets time pass with the controls at their defaults, for landing, settling on the floor or
    // finishing a smoothed turn.
    void Idle(PawnMovement& pawn, int frames) { Hold(pawn, {}, frames); }
    static MovementCommand Forward(float vertical = 1.f) { return {.vertical = vertical}; }
    // A view marked as the player's own, for tests that attach a body a second time.
    static std::shared_ptr<PawnComponent::ViewInfo> MineView() {
        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->isMine = true;
        return view;
    }
    // Degrees that wrap at a full turn; near 0 compare through Mathf::DeltaAngle, since 359.99 and
    // 0.01 are almost the same heading.
    static float Yaw(const PawnMovement& pawn) { return pawn.transform().eulerAngles().y; }
    static float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

}  // namespace

TEST_F(SmallCourse, WalksTheConfiguredSpeedOnceTheSmoothedDirectionHasSettled) {
    PawnMovement& pawn = Spawn({20.f, 0.f, -20.f}, 0.f);
    // Ten frames to come to rest. The feet then stand at kSkin above the floor's top, not at 0,
    // which is why kSkin turns up in the height checks.
    Idle(pawn, 10);
    EXPECT_TRUE(pawn.IsGrounded());
    EXPECT_NEAR(pawn.Position().y, kSkin, 0.01f);

    Hold(pawn, Forward(), 1);
    const float firstFrame = pawn.Position().z + 20.f;
    // A full-speed frame covers 5 / 60 = 0.083 units; a twelfth of that is about 0.007.
    EXPECT_NEAR(firstFrame, kSpeed / kFps / 12.f, 1e-3f) << "the direction moves a twelfth of the way in one frame";
    // Completes the first second, so the ramp-up stays out of the two seconds measured next.
    Hold(pawn, Forward(), kFps - 1);
    const Vector3 start = pawn.Position();
    Hold(pawn, Forward(), 2 * kFps);
    const Vector3 end = pawn.Position();
    EXPECT_NEAR(end.z - start.z, 2.f * kSpeed, 0.05f);
    EXPECT_NEAR(end.x, start.x, 1e-3f);
    EXPECT_NEAR(end.y, kSkin, 0.01f) << "walking keeps the feet on the floor";
    EXPECT_NEAR(*LocalPlayerState::HorizontalVelocity, kSpeed, 0.01f);
    EXPECT_TRUE(*LocalPlayerState::IsGrounded);
}

TEST_F(SmallCourse, AxesUnderTheDeadZoneMoveNothingAndAxesBeyondOneAreClamped) {
    struct Case {
        float horizontal, vertical;
        Vector3 expectedVelocity;   // per second, world space (the pawn faces +Z)
    };
    // The dead zone applies to each axis alone: -0.19 with 0.19 still gives nothing. From 0.2 on
    // the value is used as it is, not rescaled from the edge of the zone, so 0.2 gives 1 unit per
    // second. 1.5 and -3 are cut to 1 and -1.
    const Case cases[] = {
        {0.f, 0.19f, {0.f, 0.f, 0.f}},
        {0.f, -0.19f, {0.f, 0.f, 0.f}},
        {0.19f, 0.f, {0.f, 0.f, 0.f}},
        {-0.19f, 0.19f, {0.f, 0.f, 0.f}},
        {0.f, 0.2f, {0.f, 0.f, 0.2f * kSpeed}},
        {-0.2f, 0.f, {-0.2f * kSpeed, 0.f, 0.f}},
        {0.f, 1.5f, {0.f, 0.f, kSpeed}},
        {-3.f, 0.f, {-kSpeed, 0.f, 0.f}},
        {0.6f, -0.8f, {0.6f * kSpeed, 0.f, -0.8f * kSpeed}},
    };
    PawnMovement& pawn = Spawn({20.f, 0.f, 10.f}, 0.f);
    Idle(pawn, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axes " << c.horizontal << ", " << c.vertical);
        // A case can travel nearly 10 units while settling and being measured, so without this
        // return the pawn would drift across the course from case to case.
        pawn.ForcePosition({20.f, kSkin, 10.f});
        const MovementCommand command{.horizontal = c.horizontal, .vertical = c.vertical};
        Hold(pawn, command, kFps);   // the direction settles
        const Vector3 start = pawn.Position();
        // Exactly one second, so the distance moved can be compared directly with a velocity per
        // second.
        Hold(pawn, command, kFps);
        const Vector3 moved = pawn.Position() - start;
        EXPECT_NEAR(moved.x, c.expectedVelocity.x, 0.03f);
        EXPECT_NEAR(moved.z, c.expectedVelocity.z, 0.03f);
        // Without the rest, what is left of this case's direction would blend into the next one.
        Idle(pawn, kFps);   // the direction returns to rest
    }
}

TEST_F(SmallCourse, TurboAndSnipingScaleTheWalkingSpeed) {
    struct Case {
        bool turbo, sniping;
        float speed;
    };
    // The two factors multiply: 1.2 * 0.5 = 0.6, or 3 units per second with both on.
    const Case cases[] = {{false, false, kSpeed}, {true, false, kSpeed * 1.2f}, {false, true, kSpeed * 0.5f},
                          {true, true, kSpeed * 0.6f}};
    PawnMovement& pawn = Spawn({-20.f, 0.f, -20.f}, 0.f);
    // Settles the direction once. Forward is then held through all the cases, so only the speed
    // factor changes between them.
    Hold(pawn, Forward(), kFps);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turbo " << c.turbo << ", sniping " << c.sniping);
        pawn.SetTurboSpeed(c.turbo);
        *LocalPlayerState::IsSniping = c.sniping;
        pawn.ForcePosition({-20.f, kSkin, -20.f});
        // Two frames are enough here because the factor takes effect without the slow build-up
        // that the direction has.
        Hold(pawn, Forward(), 2);
        const float start = pawn.Position().z;
        Hold(pawn, Forward(), kFps);
        EXPECT_NEAR(pawn.Position().z - start, c.speed, 0.02f);
        EXPECT_NEAR(*LocalPlayerState::HorizontalVelocity, c.speed, 0.02f);
    }
}

TEST_F(SmallCourse, AttachClearsTheTurboOfTheLastLife) {
    PawnMovement& pawn = Spawn({-20.f, 0.f, 20.f}, 0.f);
    pawn.SetTurboSpeed(true);
    // Detaching and attaching again starts a new life on the same body. The object is not
    // destroyed, so the pawn reference stays valid.
    PawnComponent::DetachBody(pawn.gameObject());
    PawnComponent::AttachBody(pawn.gameObject(), MineView(), true);
    EXPECT_FALSE(pawn.TurboSpeed());
}

TEST_F(SmallCourse, JumpsAboutAMetreAndAQuarterAndLandsOnTheFloor) {
    PawnMovement& pawn = Spawn({20.f, 0.f, 20.f}, 0.f);
    Idle(pawn, 10);
    float peak = 0.f;
    int framesInAir = 0;
    bool sawFall = false;
    Hold(pawn, {.jumpPressed = true}, 1);
    EXPECT_TRUE(pawn.IsJumping);
    // The first five frames run whatever IsGrounded says, so a grounded report just after take-off
    // cannot end the loop. Two seconds is the limit if the pawn never lands.
    for (int i = 0; i < 2 * kFps && (i < 5 || !pawn.IsGrounded()); ++i) {
        Idle(pawn, 1);
        // Measured from the resting height, so the skin does not count towards the jump.
        peak = std::max(peak, pawn.Position().y - kSkin);
        ++framesInAir;
        if (pawn.Falling()) {
            sawFall = true;
            ASSERT_TRUE(pawn.PredictedFallY().has_value());
            EXPECT_NEAR(*pawn.PredictedFallY(), kSkin, 0.01f) << "the fall back ends on the floor";
        }
    }
    // v² / 2g = 1.27 for 5 units per second against 9.81; a frame's steps add a little.
    EXPECT_NEAR(peak, 1.27f, 0.08f);
    // Up and down at 5 units per second against 9.81 takes 2 * 5 / 9.81 = 1.02 s, about 61 frames.
    EXPECT_NEAR(framesInAir, 2.f * 5.f / 9.81f * kFps, 4.f);
    EXPECT_TRUE(sawFall) << "the way down from higher than a step is a fall";
    Idle(pawn, 5);
    EXPECT_TRUE(pawn.IsGrounded());
    EXPECT_FALSE(pawn.Falling());
    EXPECT_FALSE(pawn.IsJumping);
    EXPECT_NEAR(pawn.Position().y, kSkin, 0.01f);
}

TEST_F(SmallCourse, AHeldJumpButtonJumpsAgainOnEveryLandingButNotInTheAir) {
    PawnMovement& pawn = Spawn({20.f, 0.f, 20.f}, 0.f);
    Idle(pawn, 10);
    int takeOffs = 0;
    bool wasJumping = false;
    for (int i = 0; i < 3 * kFps; ++i) {
        // One frame per call, yet the button counts as held: the neutral values that Hold writes
        // at its end are overwritten by the next call before any step reads them.
        Hold(pawn, {.jumpPressed = true}, 1);
        // Counts changes from not jumping to jumping, so a rise that lasts many frames counts
        // once.
        if (pawn.IsJumping && !wasJumping) ++takeOffs;
        wasJumping = pawn.IsJumping;
    }
    // Each jump lasts about 1.05 s; the button is never let go.
    EXPECT_EQ(takeOffs, 3);
}

TEST_F(SmallCourse, WalksAtHalfSpeedWhileInTheAir) {
    PawnMovement& pawn = Spawn({20.f, 0.f, -5.f}, 0.f);
    Hold(pawn, Forward(), kFps);
    MovementCommand jump = Forward();
    jump.jumpPressed = true;
    Hold(pawn, jump, 1);
    // The rise lasts about 5 / 9.81 = 0.51 s, or 30 frames, so ten frames later the pawn is still
    // on its way up.
    Hold(pawn, Forward(), 10);
    ASSERT_TRUE(pawn.IsJumping);
    EXPECT_NEAR(*LocalPlayerState::HorizontalVelocity, kSpeed * 0.5f, 0.02f);
}

TEST_F(SmallCourse, WalkingOffALedgeFallsWithThePredictedLandingHeight) {
    PawnMovement& pawn = Spawn({3.f, 3.f, -15.f}, 90.f);   // on the cliff, facing its +X edge
    Idle(pawn, 10);
    ASSERT_TRUE(pawn.IsGrounded());
    ASSERT_FALSE(pawn.Falling());
    bool fell = false;
    // Stops at the first falling frame, so the checks after it see the prediction as the fall
    // begins. The edge is 2 units from the start, well within the three seconds allowed.
    for (int i = 0; i < 3 * kFps && !fell; ++i) {
        Hold(pawn, Forward(), 1);
        fell = pawn.Falling();
    }
    ASSERT_TRUE(fell);
    EXPECT_GT(pawn.Position().x, 5.f);
    ASSERT_TRUE(pawn.PredictedFallY().has_value());
    EXPECT_NEAR(*pawn.PredictedFallY(), 0.f + kSkin, 1e-3f);
    EXPECT_FALSE(*LocalPlayerState::IsGrounded);

    // A drop of 3 units from rest takes about sqrt(2 * 3 / 9.81) = 0.78 s, so one second includes
    // the landing. The prediction has to stay readable after it for the last comparison.
    Idle(pawn, kFps);
    EXPECT_FALSE(pawn.Falling());
    EXPECT_TRUE(pawn.IsGrounded());
    EXPECT_NEAR(pawn.Position().y, *pawn.PredictedFallY(), 0.01f) << "it landed where the probe said";
}

TEST_F(SmallCourse, AFallWithNoGroundWithinTwentyUnitsPredictsNoLandingHeight) {
    // The tower's edge is at x 105, 2 units ahead. The floor ends at x 30, so nothing lies under
    // the fall.
    PawnMovement& pawn = Spawn({103.f, 25.f, 0.f}, 90.f);
    Idle(pawn, 10);
    bool fell = false;
    for (int i = 0; i < 2 * kFps && !fell; ++i) {
        Hold(pawn, Forward(), 1);
        fell = pawn.Falling();
    }
    ASSERT_TRUE(fell);
    EXPECT_FALSE(pawn.PredictedFallY().has_value());
    Idle(pawn, kFps);
    EXPECT_TRUE(pawn.Falling());
    EXPECT_LT(pawn.Position().y, 20.f);
    EXPECT_FALSE(pawn.PredictedFallY().has_value()) << "still nothing below";
}

TEST_F(SmallCourse, ClimbsAStepAndStepsDownAgainWithoutFalling) {
    PawnMovement& pawn = Spawn({10.f, 0.f, -5.f}, 0.f);
    Idle(pawn, 5);
    float highest = 0.f;
    // Two seconds carry the pawn from z -5 up the near edge at -2 and down the far edge at 2. The
    // drop of 0.3 must not count as a fall in any frame.
    for (int i = 0; i < 2 * kFps; ++i) {
        Hold(pawn, Forward(), 1);
        highest = std::max(highest, pawn.Position().y);
        EXPECT_FALSE(pawn.Falling()) << "frame " << i << " at z " << pawn.Position().z;
    }
    EXPECT_NEAR(highest, 0.3f + kSkin, 0.02f);
    EXPECT_GT(pawn.Position().z, 2.5f);
    EXPECT_NEAR(pawn.Position().y, kSkin, 0.02f);
}

TEST_F(SmallCourse, AHeadBumpUnderALowCeilingEndsTheRise) {
    PawnMovement& pawn = Spawn({-10.f, 0.f, 0.f}, 0.f);
    Idle(pawn, 10);
    Hold(pawn, {.jumpPressed = true}, 1);
    float peak = 0.f;
    // Starts at 1 for the take-off frame already run by Hold.
    int framesInAir = 1;
    int risingFramesAfterContact = 0;
    bool touched = false;
    for (int i = 0; i < kFps && (i < 2 || !pawn.IsGrounded()); ++i) {
        Idle(pawn, 1);
        ++framesInAir;
        peak = std::max(peak, pawn.Position().y);
        // Tested before touched is updated, so the frame of the contact itself is not counted,
        // only those after it.
        if (touched && pawn.IsJumping) ++risingFramesAfterContact;
        touched = touched || engine::HasCollisionFlag(pawn.GetComponent<engine::CharacterController>()->collisionFlags(),
                                                      engine::CollisionFlags::Above);
    }
    EXPECT_TRUE(touched);
    // The capsule is 1.8 tall with 0.05 of skin above it: 0.35 of room under the 2.2 ceiling.
    EXPECT_LE(peak, 2.2f - 1.8f - kSkin + 0.01f);
    EXPECT_EQ(risingFramesAfterContact, 0) << "the speed turns downwards at the contact";
    EXPECT_LT(framesInAir, kFps / 2) << "an open-sky jump lasts over 60 frames";
}

TEST_F(SmallCourse, TargetYawWrapsIntoAFullTurnAndTheBodyTurnsTheShortWay) {
    struct Case {
        float startYaw, turn, expectedYaw;
    };
    // Worked through: 350 + 20 = 370 becomes 10; 5 - 20 = -15 becomes 345; 10 - 370 = -360 becomes
    // 0; 90 + 725 = 815 becomes 95 after two full turns. The last case goes just below zero.
    const Case cases[] = {{350.f, 20.f, 10.f}, {5.f, -20.f, 345.f}, {10.f, -370.f, 0.f}, {90.f, 725.f, 95.f},
                          {0.f, -0.0001f, 359.9999f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startYaw << " turned by " << c.turn);
        PawnMovement& pawn = Spawn({-20.f, 0.f, 0.f}, c.startYaw);
        Hold(pawn, {.mouseX = c.turn}, 1);
        float widest = 0.f;
        for (int i = 0; i < kFps; ++i) {
            Idle(pawn, 1);
            // Tracks the largest departure from the start. Going from 350 to 10 the long way would
            // pass 180 degrees off, while the short way stays within 20.
            widest = std::max(widest, std::fabs(Mathf::DeltaAngle(c.startYaw, Yaw(pawn))));
        }
        EXPECT_NEAR(Mathf::DeltaAngle(Yaw(pawn), c.expectedYaw), 0.f, 0.01f);
        const float shortWay = std::fabs(Mathf::DeltaAngle(c.startYaw, c.expectedYaw));
        EXPECT_LE(widest, shortWay + 0.01f);
        EXPECT_EQ(pawn.transform().eulerAngles().x, 0.f) << "the body turns about the vertical only";
        // Each case needs a fresh pawn at its own start yaw. The old one gives up its role as the
        // local pawn and is removed at once, as the next spawns in the same place.
        PawnComponent::DetachBody(pawn.gameObject());
        engine::Object::DestroyImmediate(&pawn.gameObject());
    }
}

TEST_F(SmallCourse, PitchStaysWithinSixtyDegreesAndLookingUpIsNegative) {
    PawnMovement& pawn = Spawn({-20.f, 0.f, 10.f}, 0.f);
    struct Case {
        float mouseY, expectedPitch;
    };
    // The cases build on each other, each look being subtracted from the pitch and the result
    // clamped: -30 - 40 = -70 gives -60, then -60 + 100 = 40, then 140 gives 60. The last, 60 - 70
    // = -10, shows that input beyond a limit is dropped; an unclamped sum would end at 50.
    const Case cases[] = {{30.f, -30.f}, {40.f, -60.f}, {40.f, -60.f}, {-100.f, 40.f}, {-100.f, 60.f}, {-30.f, 60.f}, {70.f, -10.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.mouseY);
        Hold(pawn, {.mouseY = c.mouseY}, 1);
        Idle(pawn, kFps);
        EXPECT_NEAR(pawn.Pitch(), c.expectedPitch, 0.01f);
    }
}

TEST_F(SmallCourse, SnipingTurnsTheViewAtASixthOfTheInput) {
    PawnMovement& pawn = Spawn({-20.f, 0.f, 10.f}, 0.f);
    *LocalPlayerState::IsSniping = true;
    // 60 / 6 = 10 degrees of yaw and 30 / 6 = 5 of pitch, positive because the input looks down.
    // With sniping off the same 60 counts in full: 10 + 60 = 70.
    Hold(pawn, {.mouseX = 60.f, .mouseY = -30.f}, 1);
    Idle(pawn, kFps);
    EXPECT_NEAR(Yaw(pawn), 10.f, 0.01f);
    EXPECT_NEAR(pawn.Pitch(), 5.f, 0.01f);
    *LocalPlayerState::IsSniping = false;
    Hold(pawn, {.mouseX = 60.f}, 1);
    Idle(pawn, kFps);
    EXPECT_NEAR(Yaw(pawn), 70.f, 0.01f);
}

TEST_F(SmallCourse, RecoilMovesTheCurrentAndTargetPitchAtOnce) {
    PawnMovement& pawn = Spawn({-20.f, 0.f, 10.f}, 0.f);
    Hold(pawn, {.mouseY = -20.f}, 1);
    // The comparisons below allow almost no error, so any smoothing still running would look like
    // drift after the recoil.
    Idle(pawn, 2 * kFps);
    const float settled = pawn.Pitch();
    ASSERT_NEAR(settled, 20.f, 0.01f);
    pawn.AddRecoil(3.f);
    // Read with no step in between: a recoil that went only through the smoothed target would not
    // show yet.
    EXPECT_FLOAT_EQ(pawn.Pitch(), settled - 3.f) << "the view kicks up at once";
    Idle(pawn, kFps);
    EXPECT_FLOAT_EQ(pawn.Pitch(), settled - 3.f) << "the target moved with it: no drift back";
    pawn.RemoveRecoil(3.f);
    EXPECT_FLOAT_EQ(pawn.Pitch(), settled);
}

TEST_F(SmallCourse, WithInputOffThePawnStillFallsAndSettlesAndLeavesTheCommandAlone) {
    PawnMovement& pawn = Spawn({-20.f, 2.f, -20.f}, 0.f);
    // With a local player set, the input copy would overwrite the command with registry values on
    // each step.
    input->SetLocalPlayer(nullptr);   // the command is set by hand here
    pawn.SetInputEnabled(false);
    pawn.Command = {.horizontal = 1.f, .vertical = 1.f, .mouseX = 45.f};
    // Falling 2 units takes about 0.64 s, so a second leaves time to land. The command asks for a
    // walk and a turn throughout, and neither may happen.
    clients.Run(kFps);
    EXPECT_NEAR(pawn.Position().y, kSkin, 0.01f);
    EXPECT_NEAR(pawn.Position().x, -20.f, 1e-4f);
    EXPECT_NEAR(pawn.Position().z, -20.f, 1e-4f);
    EXPECT_NEAR(Yaw(pawn), 0.f, 1e-3f);
    EXPECT_EQ(pawn.Command.vertical, 1.f);
    EXPECT_EQ(pawn.Command.mouseX, 45.f);

    pawn.SetInputEnabled(true);
    // One step is enough: the first frame with input on uses the command and resets it.
    clients.Step();
    EXPECT_EQ(pawn.Command.vertical, 0.f) << "consumed once input is back";
    EXPECT_EQ(pawn.Command.mouseX, 0.f);
}

TEST_F(SmallCourse, AFrameWithoutTimeMakesNoNaNSpeeds) {
    PawnMovement& pawn = Spawn({-20.f, 0.f, -10.f}, 0.f);
    Hold(pawn, Forward(), 30);
    // Three steps of zero length with a walk, a turn and a jump all asked for. A speed taken as
    // distance over time would be 0 / 0 here; the expected value is 0.
    Hold(pawn, {.vertical = 1.f, .mouseX = 10.f, .jumpPressed = true}, 3, 0.f);
    EXPECT_TRUE(std::isfinite(*LocalPlayerState::HorizontalVelocity));
    EXPECT_EQ(*LocalPlayerState::HorizontalVelocity, 0.f);
    const Vector3 p = pawn.Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    Hold(pawn, Forward(), 2 * kFps);   // the jump asked for in those frames is taken
    EXPECT_NEAR(*LocalPlayerState::HorizontalVelocity, kSpeed, 0.01f) << "and walking goes on afterwards";
}

TEST_F(SmallCourse, OnlyTheLocalPlayersOwnPawnIsLocalDrivesItsControllerAndTakesTheInput) {
    // The remote pawn comes first, so Local() can be checked while no local pawn exists.
    PawnMovement& remote = Spawn({-20.f, 0.f, 20.f}, 0.f, false);
    EXPECT_EQ(PawnMovement::Local(), nullptr);
    EXPECT_FALSE(remote.GetComponent<engine::CharacterController>()->enabled());

    PawnMovement& local = Spawn({-15.f, 0.f, 20.f}, 0.f);
    EXPECT_EQ(PawnMovement::Local(), &local);
    EXPECT_TRUE(local.GetComponent<engine::CharacterController>()->enabled());

    // The input copy found the body from below and fills its command.
    Hold(local, Forward(), kFps);
    // From z 20, a second of walking covers a little under 5 units, less the ramp-up, so 22 leaves
    // a margin.
    EXPECT_GT(local.Position().z, 22.f);
    EXPECT_NEAR(remote.Position().z, 20.f + 0.f, 0.1f) << "a remote pawn is moved by playback only";

    PawnComponent::DetachBody(local.gameObject());
    EXPECT_EQ(PawnMovement::Local(), nullptr);
}

TEST_F(SmallCourse, TheInputCopyRunsBeforeTheMovementInTheSameFrame) {
    EXPECT_EQ(input->executionGroup(), engine::ExecutionGroup::Early);
    PawnMovement& pawn = Spawn({-20.f, 0.f, -20.f}, 0.f);
    EXPECT_EQ(pawn.executionGroup(), engine::ExecutionGroup::Movement);
    // One frame of turning, then neutral values. Applying it twice would end at 60 degrees, losing
    // it at 0.
    Hold(pawn, {.mouseX = 30.f}, 1);
    clients.Run(kFps);
    EXPECT_NEAR(Yaw(pawn), 30.f, 0.01f) << "the turn of one frame was copied and consumed once";
}

TEST_F(SmallCourse, AnOfflinePawnWithoutOwnerHasItsMovementSwitchedOff) {
    GameObject& body = engine::Instantiate(PawnTemplates::kBodyTemplate, {-20.f, kSkin, 0.f});
    // Added before AttachBody, so the component is already on the body when the attach decides
    // whether movement runs.
    body.AddComponent<OfflinePawn>();
    PawnComponent::AttachBody(body, std::make_shared<PawnComponent::ViewInfo>(), true);
    EXPECT_FALSE(body.GetComponent<PawnMovement>()->enabled());
}

TEST_F(SmallCourse, TheAimTargetStandsTwoUnitsAlongTheAimPivotAtThePitch) {
    PawnMovement& pawn = Spawn({-20.f, 0.f, 0.f}, 0.f);
    // Counts the children by name, because Find returns a single match and would hide a second
    // pivot.
    const auto helpers = [&] {
        int n = 0;
        for (auto* child : pawn.transform().children()) n += child->gameObject().name() == "AimTransformHelper";
        return n;
    };
    ASSERT_EQ(helpers(), 1);
    engine::Transform* pivot = pawn.transform().Find("AimTransformHelper");
    engine::Transform* target = pawn.transform().Find("AimTarget");
    ASSERT_NE(pivot, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(pivot->localPosition().y, PawnTemplates::kEyeHeight, 1e-4f) << "the pivot is at the eye";

    pawn.SetAimCorrection(0.f, 10.f);
    pawn.SetAimAngle(30.f);   // looking down
    // The rotation is written in world space, which works because the pawn was spawned facing yaw
    // 0. Pitch 30 over 2 units puts the target 2 * sin 30 = 1 unit below the pivot.
    const Vector3 expected = pivot->position() + Quaternion::Euler(30.f, 10.f, 0.f) * Vector3::forward * 2.f;
    EXPECT_LT(Vector3::Distance(target->position(), expected), 1e-4f);
    EXPECT_LT(target->position().y, pivot->position().y);

    PawnComponent::DetachBody(pawn.gameObject());
    PawnComponent::AttachBody(pawn.gameObject(), MineView(), true);
    EXPECT_EQ(helpers(), 1) << "one pivot for all the lives of a body";
}

TEST_F(SmallCourse, WalkingIntoAWallLiftsTheCapsuleOnceAndOnlyAtTheNormalPace) {
    Box({-20.f, 1.5f, -25.f}, {12.f, 3.f, 1.f}, "Wall");   // its face at z -24.5
    // Yaw 180 faces -Z, towards the wall 1.5 units away.
    PawnMovement& pawn = Spawn({-20.f, 0.f, -23.f}, 180.f);
    // Steps one frame at a time and counts the frames in which the feet are more than 0.02 above
    // their resting height, so small settling movements do not count as a lift.
    const auto liftedFrames = [&](int frames) {
        int lifted = 0;
        for (int i = 0; i < frames; ++i) {
            Hold(pawn, Forward(), 1);
            lifted += pawn.Position().y > kSkin + 0.02f;
        }
        return lifted;
    };
    EXPECT_EQ(liftedFrames(2 * kFps), 1) << "one nudge, and none again on the same spot";
    EXPECT_LT(pawn.Position().z, -23.5f);
    EXPECT_NEAR(pawn.Position().y, kSkin, 0.01f);

    // x -17 is still in front of the wall, which spans -26 to -14, and z is kept so the pawn stays
    // in contact. On a fresh spot the once-per-spot rule does not hold the nudge back, which
    // leaves the slowed time as the reason for the zero below.
    pawn.ForcePosition({-17.f, kSkin, pawn.Position().z});   // pressed against another spot of the wall
    // Only at the normal pace: the offline pause slows time to 0.0001 rather than stopping it.
    engine::Time::SetTimeScale(0.5f);
    EXPECT_EQ(liftedFrames(kFps), 0);
}
