// A training match played as a player plays it: from the main screen, through the real scenes, by
// pointer events only. Nothing is built or set by hand; what is checked is what the player would see
// and feel (the pawn moves, turns and jumps, the clip empties, the view is at the pawn's eyes, the
// touch controls show, the menu pauses and quits).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/Weapon.h"
#include "game/foundation/TouchInput.h"
#include "game/hud/PauseInSingleplayer.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SettingsPanel.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/SpawnFlow.h"

using namespace torvex;
using engine::Vector2;
using engine::ui::Input;

using torvex::test::Shown;

namespace {

constexpr int kRoundSeconds = 120;   // long enough to play; the test quits through the menu

// Touch pointers: the mouse is 0, fingers count from 1.
constexpr int kStickFinger = 1, kLookFinger = 2, kFireFinger = 3;

class TrainingFromTheMainScreen : public ::testing::Test {
protected:
    TrainingFromTheMainScreen() {
        test::PrepareMatchFlow(kRoundSeconds);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    void Frames(int n) { clients.Run(n); }
    static Vector2 CentreOf(const std::string& name) {
        Vector2 centre;
        EXPECT_TRUE(test::ScreenCentreOf(name, centre)) << name << " is not on screen";
        return centre;
    }
    // A point of the look pad that no button covers: its upper left, away from the buttons' corner.
    static Vector2 FreeLookPadPoint() {
        auto* rect = engine::GameObject::Find("LookPad")->GetComponent<engine::ui::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        return Vector2(corners[0].x + (corners[2].x - corners[0].x) * 0.15f, corners[0].y + (corners[2].y - corners[0].y) * 0.85f);
    }
    // A finger on the object for a few frames, as a tap lasts.
    void Tap(const std::string& name, int finger) {
        const Vector2 at = CentreOf(name);
        Input::PointerDown(finger, at);
        Frames(3);
        Input::PointerUp(finger, at);
    }
    // Slides a held finger by `delta` over `frames` frames, one move a frame.
    void Drag(int finger, Vector2 from, Vector2 delta, int frames) {
        for (int i = 1; i <= frames; ++i) {
            Input::PointerMove(finger, from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
            clients.Step();
        }
    }

    test::ClientHarness clients{1};
};

TEST_F(TrainingFromTheMainScreen, PlaysWithTheTouchControlsThenPausesResumesAndQuitsThroughTheMenu) {
    // The main screen: its commands show once the version check is over and the cover lifts.
    ASSERT_TRUE(clients.RunUntil([] { return Shown(ShopSceneBuilder::kTrainingEasyButton); }, 60 * 600));
    clients.RunFor(2.1f);
    ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingEasyButton));

    // SPAWN, pressed as often as the view shows it (the cover may take the first touches).
    ASSERT_TRUE(clients.RunUntil([] { return Shown(MainSceneBuilder::kSpawnButton); }, 60 * 20));
    ASSERT_TRUE(clients.RunUntil(test::TapSpawnUntilThePawnLives, 60 * 5));
    PawnMovement* movement = PawnMovement::Local();
    auto* shooting = movement->GetComponent<PawnShooting>();
    ASSERT_NE(shooting, nullptr);
    ASSERT_TRUE(clients.RunUntil([&] { return shooting->CurrentWeapon() != nullptr && movement->IsGrounded(); }, 60 * 3));
    clients.RunFor(1.f);   // the screen uncovers

    EXPECT_TRUE(Shown(MainSceneBuilder::kTouchCanvas)) << "the touch controls show while the player may act";
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 eyes = camera->transform().position();
    EXPECT_NEAR(eyes.x, movement->transform().position().x, 0.01f) << "the main camera is at the pawn's eyes";
    EXPECT_NEAR(eyes.z, movement->transform().position().z, 0.01f);
    EXPECT_GT(eyes.y, movement->transform().position().y + 1.f);
    for (const auto* particles : movement->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_FALSE(particles->enabled()) << "the own body's effects do not fill its owner's view";

    // The floating stick, pushed forward and held.
    const engine::Vector3 start = movement->transform().position();
    const Vector2 stick = CentreOf("StickArea");
    Input::PointerDown(kStickFinger, stick);
    clients.Step();
    Drag(kStickFinger, stick, Vector2(0.f, 120.f), 10);
    Frames(60);
    Input::PointerUp(kStickFinger, stick + Vector2(0.f, 120.f));
    clients.Step();
    const engine::Vector3 walked = movement->transform().position();
    EXPECT_GT(engine::Vector3::Distance(start, walked), 1.f) << "the stick walks the pawn";

    // The look pad, dragged to the right: the view turns.
    const float yawBefore = movement->transform().eulerAngles().y;
    const Vector2 look = FreeLookPadPoint();
    Input::PointerDown(kLookFinger, look);
    clients.Step();
    Drag(kLookFinger, look, Vector2(200.f, 0.f), 20);
    Input::PointerUp(kLookFinger, look + Vector2(200.f, 0.f));
    clients.Step();
    const float turned = std::fabs(std::remainder(movement->transform().eulerAngles().y - yawBefore, 360.f));
    EXPECT_GT(turned, 5.f) << "the look pad turns the pawn";

    // FIRE held: the clip goes down.
    const int clipBefore = shooting->CurrentWeapon()->Ammo();
    const Vector2 fire = CentreOf("Fire1Button");
    Input::PointerDown(kFireFinger, fire);
    Frames(40);
    Input::PointerUp(kFireFinger, fire);
    clients.Step();
    EXPECT_LT(shooting->CurrentWeapon()->Ammo(), clipBefore) << "holding fire shoots";

    // JUMP: the pawn leaves the ground and comes back.
    const float groundY = movement->transform().position().y;
    Tap("JumpButton", kStickFinger);
    float highest = groundY;
    for (int i = 0; i < 40; ++i) {
        clients.Step();
        highest = std::max(highest, movement->transform().position().y);
    }
    EXPECT_GT(highest, groundY + 0.3f) << "the jump button jumps";

    // The menu pauses the offline match, RESUME lets it run again.
    ASSERT_TRUE(test::Press(MainSceneBuilder::kMenuButton));
    Frames(2);
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), PauseInSingleplayer::kPausedTimeScale);
    ASSERT_TRUE(test::Press("ResumeButton"));
    Frames(2);
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    // SETTINGS from the menu: still paused while the settings show; their back button closes the menu.
    ASSERT_TRUE(test::Press(MainSceneBuilder::kMenuButton));
    Frames(2);
    ASSERT_TRUE(test::Press(MainSceneBuilder::kSettingsButton));
    Frames(2);
    EXPECT_TRUE(Shown(SettingsPanel::kPanel));
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), PauseInSingleplayer::kPausedTimeScale);
    ASSERT_TRUE(test::Press(SettingsPanel::kBackButton));
    Frames(2);
    EXPECT_FALSE(Shown(SettingsPanel::kPanel));
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    // Quit: the menu, QUIT MATCH, YES, and the main screen again.
    ASSERT_TRUE(test::Press(MainSceneBuilder::kMenuButton));
    Frames(2);
    ASSERT_TRUE(test::Press("QuitButton"));
    Frames(2);
    ASSERT_TRUE(test::Press("YesButton"));
    ASSERT_TRUE(clients.RunUntil([] { return test::ActiveSceneName() == "ShopScene"; }, 60 * 5));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
