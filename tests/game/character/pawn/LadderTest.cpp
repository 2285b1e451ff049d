/*
 * Pawns are stepped through trigger volumes built in code, and their position, yaw, pitch and
 * ladder state are checked against the ladder's enter point. The first test follows one whole
 * climb: walking in, snapping, rising and being pushed onto the deck. The other two start the pawn
 * inside the volume, so that only its facing, or only the exit call, decides the outcome. Input
 * goes through TouchInput and stays as set until SetAxes is called again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/character/pawn/Ladder.h"
#include "game/character/pawn/LocalPlayerInput.h"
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

constexpr float kEnterLift = 0.1f;    // the enter point sits this far above the floor, as in the maps
constexpr float kDeckHeight = 4.f;
constexpr int kFps = 60;

// A floor at y 0 and, for the ladder at x 0, a deck 4 high whose front wall faces -Z at z 0.6. Each
// ladder is built like a map's: a trigger volume on "Ignore Raycast" facing +Z from the enter point,
// just above the floor, to just above the landing.
class LadderCourse : public test::PawnCourse {
protected:
    LadderCourse() {
        Box({0.f, -0.5f, 0.f}, {200.f, 1.f, 60.f});
        // Spans z 0.6 to 4.6 with its top at y 4, and only x -2 to 2, so the ladders that other
        // tests place from x 20 on have no landing behind them.
        Box({0.f, kDeckHeight * 0.5f, 2.6f}, {4.f, kDeckHeight, 4.f});
        SetAxes(0.f, 0.f);
    }

    static Ladder& BuildLadder(const Vector3& foot, float height) {
        auto& go = GameObject::Create("Ladder");
        go.transform().SetPosition(foot);
        go.SetLayer(engine::Physics::IgnoreRaycastLayer);
        auto& volume = go.AddComponent<engine::BoxCollider>();
        // For a height of 4 the centre is at y 2.15 and the size 4.1, so the volume runs from y
        // 0.1 to 4.2. In depth it runs from 0.4 in front of the foot to 0.6 behind it, flush with
        // the deck's front wall.
        volume.SetCenter(Vector3(0.f, (kEnterLift + height + 0.2f) * 0.5f, 0.1f));
        volume.SetSize(Vector3(1.2f, height + 0.2f - kEnterLift, 1.f));
        volume.SetIsTrigger(true);
        auto& enter = GameObject::Create("EnterPoint", &go.transform());
        enter.transform().SetLocalPosition(Vector3(0.f, kEnterLift, 0.f));
        auto& ladder = go.AddComponent<Ladder>();
        ladder._enterPoint = &enter;
        return ladder;
    }

    static void SetAxes(float vertical, float mouseX) {
        // Sets the complete input each time, so nothing from an earlier call, such as a held jump
        // or a sideways axis, mixes into the next phase.
        TouchInput::SetAxis("Horizontal", 0.f);
        TouchInput::SetAxis("Vertical", vertical);
        TouchInput::SetAxis("Mouse X", mouseX);
        TouchInput::SetAxis("Mouse Y", 0.f);
        TouchInput::SetButton("Jump", false);
    }
};

}  // namespace

TEST_F(LadderCourse, WalkingInFacingTheLadderClimbsToTheTopAndPushesOntoTheLanding) {
    BuildLadder(Vector3::zero, kDeckHeight);
    PawnMovement& pawn = Spawn({0.f, 0.f, -3.f}, 0.f);
    SetAxes(1.f, 0.f);
    // The frame limit turns a pawn that never reaches the ladder into a failed assertion instead
    // of an endless loop.
    int frames = 0;
    while (!pawn.IsOnLadder() && frames++ < 3 * kFps) clients.Step();
    ASSERT_TRUE(pawn.IsOnLadder()) << "never snapped onto the ladder";
    EXPECT_NEAR(pawn.Position().x, 0.f, 1e-3f);
    EXPECT_NEAR(pawn.Position().z, 0.f, 1e-3f);
    EXPECT_NEAR(pawn.Position().y, kEnterLift, 1e-3f);

    // Held forward and turning: neither steers the climb.
    SetAxes(1.f, 5.f);
    clients.Run(kFps);
    EXPECT_TRUE(pawn.IsClimbing());
    EXPECT_NEAR(pawn.Position().y, kEnterLift + 1.f, 0.05f) << "one unit per second, straight up";
    EXPECT_NEAR(pawn.Position().z, 0.f, 1e-3f);
    EXPECT_NEAR(pawn.transform().eulerAngles().y, 0.f, 1e-3f);

    // The climb has to go on without input. About 3.1 units are left to the volume's top at 4.2,
    // roughly three seconds at one unit per second, well within the ten allowed.
    SetAxes(0.f, 0.f);
    frames = 0;
    while (pawn.IsOnLadder() && frames++ < 10 * kFps) clients.Step();
    ASSERT_FALSE(pawn.IsOnLadder()) << "never left the ladder";
    // With both axes at zero, walking cannot account for this distance; the pawn was at z 0
    // throughout the climb.
    EXPECT_GT(pawn.Position().z, 1.5f) << "the push carries the pawn onto the landing";
    clients.Run(kFps);
    EXPECT_FALSE(pawn.IsClimbing());
    EXPECT_TRUE(pawn.IsGrounded());
    // The extra second lets the pawn drop from the exit height and settle; a resting body keeps a
    // gap of kSkin above the surface.
    EXPECT_NEAR(pawn.Position().y, kDeckHeight + kSkin, 0.02f);
    EXPECT_TRUE(pawn.InputEnabled());
}

TEST_F(LadderCourse, SnapsOnlyWhenFacingTheLadderWithinFifteenDegrees) {
    struct Case {
        float yaw;
        bool climbs;
    };
    // The limit itself is excluded: 14 degrees to either side climbs, exactly 15 does not.
    const Case cases[] = {{0.f, true}, {14.f, true}, {-14.f, true}, {15.f, false}, {-15.f, false},
                          {16.f, false}, {-16.f, false},
                          {90.f, false}, {180.f, false}};
    float x = 20.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.yaw << " degrees off the ladder");
        const Vector3 foot(x, 0.f, 0.f);
        BuildLadder(foot, 3.f);
        // The pawn starts 0.2 in front of the foot, already inside the volume, which begins at
        // 0.4, so no walking input is needed.
        PawnMovement& pawn = Spawn(foot + Vector3(0.f, 0.f, -0.2f), c.yaw);
        clients.Run(10);
        EXPECT_EQ(pawn.IsOnLadder(), c.climbs);
        if (c.climbs) {
            EXPECT_NEAR(pawn.transform().eulerAngles().y, 0.f, 1e-3f) << "the pawn takes the enter pose";
        } else {
            EXPECT_TRUE(pawn.NearLadder()) << "still at the foot, ready to climb once it turns";
            EXPECT_FALSE(pawn.IsClimbing());
            // Resting on the floor, not lifted to the enter point's 0.1.
            EXPECT_NEAR(pawn.Position().y, kSkin, 0.01f);
        }
        // Detached before it is destroyed, so the pawn stops being the local one before the next
        // case spawns its own. The ladder stays behind, which is why each case moves 10 units
        // along x.
        PawnComponent::DetachBody(pawn.gameObject());
        engine::Object::Destroy(&pawn.gameObject());
        clients.Step();
        x += 10.f;
    }
}

TEST_F(LadderCourse, LeavingTheVolumePushesOnlyAClimberAboveTheFootAndNotWhilePaused) {
    struct Case {
        const char* name;
        float yaw;            // 0 faces the ladder and climbs; 90 only waits at its foot
        float timeScale;
        float expectedPush;   // along the body's forward
        float expectedPitch;
    };
    constexpr float kRecoil = 5.f;
    // Recoil lifts the view, which is a negative pitch: a kick of 5 reads -5 and stays for the
    // pawn that only waited. Both climbers end level, so the pause suppresses the push but not the
    // level view.
    const Case cases[] = {
        {"waiting at the foot", 90.f, 1.f, 0.f, -kRecoil},
        {"climbing", 0.f, 1.f, PawnMovement::kLadderLandingPush, 0.f},
        {"climbing while the offline game is paused", 0.f, 0.0001f, 0.f, 0.f},
    };
    float x = 20.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 foot(x, 0.f, 0.f);
        Ladder& ladder = BuildLadder(foot, 3.f);
        PawnMovement& pawn = Spawn(foot + Vector3(0.f, 0.f, -0.2f), c.yaw);
        clients.Run(kFps / 2);
        // Checked before the time scale changes, so a failure here cannot leave the clock slowed
        // down.
        ASSERT_TRUE(c.yaw == 0.f ? pawn.IsOnLadder() : pawn.NearLadder());
        pawn.AddRecoil(kRecoil);
        const Vector3 before = pawn.Position();
        engine::Time::SetTimeScale(c.timeScale);
        // Called directly with no frame in between, so any change of position comes from this call
        // alone. The slowed clock covers just the call and is restored before the next steps.
        pawn.OnLadderExit(&ladder);
        engine::Time::SetTimeScale(1.f);
        // Projected onto the body's forward, so height gained on the ladder does not count as
        // push.
        EXPECT_NEAR(Vector3::Dot(pawn.Position() - before, pawn.transform().forward()), c.expectedPush, 0.05f);
        EXPECT_NEAR(pawn.Pitch(), c.expectedPitch, 1e-4f);
        EXPECT_FALSE(pawn.IsOnLadder());
        EXPECT_FALSE(pawn.NearLadder());
        PawnComponent::DetachBody(pawn.gameObject());
        engine::Object::Destroy(&pawn.gameObject());
        clients.Step();
        x += 10.f;
    }
}
