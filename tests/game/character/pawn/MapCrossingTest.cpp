#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/net/Network.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/MyTeamExtensions.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchInput.h"
#include "game/foundation/TouchJoystick.h"
#include "game/match/SpawnPoint.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Input;

namespace {

constexpr int kStickFinger = 1;
constexpr int kLookFinger = 2;
const Vector2 kStickCentre{100.f, 100.f};   // a fixed stick of radius 50
const Vector2 kLookPress{600.f, 300.f};     // the look pad covers the right half

// Map1 offline with an 800 x 600 touch-controls canvas (fixed stick bottom left, look pad on the right
// half) and the input copy on the pawns' parent; the local player is spawned (offline at any team's
// spawn point).
class MapCrossing : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup::RegisterAll();
        engine::net::Network::SetOfflineMode(true);
        clients.engine().scenes().LoadNow(SceneNames::Map(1));
        BuildTouchControls();
        TouchInput::Show();
        engine::net::Network::CreateRoom("", engine::net::RoomOptions{});
        for (int i = 0; i < 60 && TeamSpawning::LocalPlayerTeam() != Team::Alpha; ++i) clients.Step();
        ASSERT_EQ(TeamSpawning::LocalPlayerTeam(), Team::Alpha);
        TeamSpawning::Instance()->Spawn();
        for (int i = 0; i < 60 && !PawnMovement::Local(); ++i) clients.Step();
        ASSERT_NE(PawnMovement::Local(), nullptr);
        clients.Run(30);   // lands on the spawn area
    }

    void BuildTouchControls() {
        engine::Screen::SetSize(800, 600);
        engine::Screen::SetDpi(0.f);   // the look pad falls back to 160 dots per inch
        *TouchArea::Sensitivity = 160.f;   // so one pixel of drag turns the view by one degree
        auto& canvasRect = engine::ui::RectTransform::Create("TouchControls");
        canvasRect.gameObject().AddComponent<engine::ui::Canvas>();
        canvasRect.gameObject().AddComponent<TouchInput>();
        auto& look = Panel("LookPad", {600.f, 300.f}, {400.f, 600.f}, canvasRect.transform());
        look.gameObject().AddComponent<TouchArea>();
        auto& stickImage = Panel("Stick", kStickCentre, {100.f, 100.f}, canvasRect.transform());
        auto& stick = stickImage.gameObject().AddComponent<TouchJoystick>();
        stick._thumb = &Rect("Thumb", {0.f, 0.f}, {20.f, 20.f}, stickImage.transform());
        stick._horizontalAxisName = "Horizontal";
        stick._verticalAxisName = "Vertical";
    }
    static engine::ui::RectTransform& Rect(const std::string& name, Vector2 centre, Vector2 size, engine::Transform& parent) {
        auto& rt = engine::ui::RectTransform::Create(name, &parent);
        rt.SetAnchors(Vector2::zero, Vector2::zero);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return rt;
    }
    static engine::ui::Image& Panel(const std::string& name, Vector2 centre, Vector2 size, engine::Transform& parent) {
        return Rect(name, centre, size, parent).gameObject().AddComponent<engine::ui::Image>();
    }

    // One frame of steering: the look finger drags towards `goal` (at most 8 degrees a frame), the stick
    // finger stays pushed fully forward.
    void SteerTowards(const Vector3& goal) {
        const Vector3 p = PawnMovement::Local()->Position();
        const float wanted = std::atan2(goal.x - p.x, goal.z - p.z) * Mathf::Rad2Deg;
        // A part of what is left only: the body follows the view with a lag, and the whole rest every
        // frame would overshoot.
        const float turn = Mathf::Clamp(0.15f * Mathf::DeltaAngle(PawnMovement::Local()->transform().eulerAngles().y, wanted), -8.f, 8.f);
        // A finger that has dragged far across the pad is lifted and put down again at its centre.
        if (std::fabs(mLook.x + turn - kLookPress.x) > 150.f) {
            Input::PointerUp(kLookFinger, mLook);
            mLook = kLookPress;
            Input::PointerDown(kLookFinger, mLook);
            mLookDragging = false;
        }
        if (!mLookDragging) {
            // Past the drag threshold first, then back: the pad counts only the moves.
            mLook.x += 12.f;
            Input::PointerMove(kLookFinger, mLook);
            clients.Step();
            mLook.x -= 12.f;
            Input::PointerMove(kLookFinger, mLook);
            clients.Step();
            mLookDragging = true;
        }
        if (std::fabs(turn) >= 1.f) {
            mLook.x += std::round(turn);
            Input::PointerMove(kLookFinger, mLook);
        }
        clients.Step();
    }

    void PressStickForward() {
        Input::PointerDown(kStickFinger, kStickCentre);
        clients.Step();
        Input::PointerMove(kStickFinger, kStickCentre + Vector2(0.f, 50.f));
        clients.Step();
        Input::PointerDown(kLookFinger, mLook);
        clients.Step();
    }

    test::ClientHarness clients{1};
    Vector2 mLook = kLookPress;
    bool mLookDragging = false;
};

// The team of the spawn area the point lies in; Unassigned outside every area.
Team SpawnAreaAt(const Vector3& p) {
    for (const auto* point : engine::Object::FindObjectsOfType<SpawnPoint>()) {
            const Vector3 c = point->transform().position();
            const float half = point->_squareSize * 0.5f;
        if (std::fabs(p.x - c.x) <= half && std::fabs(p.z - c.z) <= half) return point->_team;
    }
    return Team::Unassigned;
}

}  // namespace

TEST_F(MapCrossing, ATouchDrivenPawnCrossesMap1OverTheCentreRampsToTheOtherSpawnArea) {
    PawnMovement& pawn = *PawnMovement::Local();
    const Vector3 start = pawn.Position();
    const Team startArea = SpawnAreaAt(start);
    ASSERT_NE(startArea, Team::Unassigned);
    // Alpha's areas lie at the south end, Beta's at the north: up one end's ramp onto the centre
    // platform and down the other's, then into the middle area of the other team; the first leg leads
    // aside, so that the look pad has to turn the pawn there and back.
    const float toward = startArea == Team::Alpha ? 1.f : -1.f;
    std::vector<Vector3> waypoints;
    for (const Vector3& w : {Vector3(6.f, 0.f, -20.f), Vector3(0.f, 0.f, -16.f), Vector3(0.f, 0.f, -12.f), Vector3(0.f, 3.f, -4.f), Vector3(0.f, 3.f, 4.f),
                             Vector3(0.f, 0.f, 12.f), Vector3(0.f, 0.f, 17.f), Vector3(0.f, 0.f, 23.f)})
        waypoints.emplace_back(w.x * toward, w.y, w.z * toward);
    PressStickForward();
    EXPECT_NEAR(TouchInput::GetAxis("Vertical"), 1.f, 1e-5f);

    float highest = start.y;
    float turned = 0.f;   // degrees, both ways counted
    float lastYaw = pawn.transform().eulerAngles().y;
    int frame = 0;
    Vector3 lastCheck = start;
    for (const Vector3& goal : waypoints) {
        SCOPED_TRACE(testing::Message() << "towards " << goal.x << ", " << goal.z);
        const auto flatDistance = [&] {
            const Vector3 p = pawn.Position();
            return std::hypot(goal.x - p.x, goal.z - p.z);
        };
        for (int i = 0; i < 20 * 60 && flatDistance() > 1.f; ++i, ++frame) {
            SteerTowards(goal);
            highest = std::max(highest, pawn.Position().y);
            turned += std::fabs(Mathf::DeltaAngle(lastYaw, pawn.transform().eulerAngles().y));
            lastYaw = pawn.transform().eulerAngles().y;
            // Never stuck: every second the pawn has got somewhere.
            if (frame % 60 == 59) {
                ASSERT_GT(Vector3::Distance(pawn.Position(), lastCheck), 2.f) << "stuck at " << pawn.Position().x << ", "
                                                                             << pawn.Position().y << ", " << pawn.Position().z;
                lastCheck = pawn.Position();
            }
        }
        ASSERT_LE(flatDistance(), 1.f);
        if (goal.y > 1.f) {
            EXPECT_NEAR(pawn.Position().y, 3.05f, 0.1f) << "on the centre platform";
        }
    }
    EXPECT_EQ(SpawnAreaAt(pawn.Position()), MyTeamExtensions::Opponent(startArea));
    EXPECT_NEAR(highest, 3.05f, 0.2f) << "over the platform, not around it";
    EXPECT_NEAR(pawn.Position().y, 0.05f, 0.05f);
    EXPECT_GT(turned, 60.f) << "steered by the look pad";
    EXPECT_LT(frame, 30 * 60);
}
