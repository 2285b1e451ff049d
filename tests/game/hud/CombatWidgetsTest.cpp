/*
 * Checks the match HUD widgets one at a time: grenade markers, hit marks and labels, crosshair,
 * sniper overlay, fire button and reload bar. Each test builds its widget by hand on the fixture's
 * canvas, sets the state the widget reads, and inspects colours, positions and enabled flags.
 * State that a widget polls shows up only after a harness step, while direct calls and raised
 * events are checked at once. Ammunition, hits and zoom go through static members, so they do not
 * belong to the objects a test creates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/weapons/WeaponState.h"
#include "game/foundation/BoolVariable.h"
#include "game/hud/Crosshair.h"
#include "game/hud/DisableComponentOnZoom.h"
#include "game/hud/EnemyHitDispatcher.h"
#include "game/hud/EnemyHitUI.h"
#include "game/hud/FireTouchButton.h"
#include "game/hud/GrenadeIndicatorSystem.h"
#include "game/hud/HitUI.h"
#include "game/hud/ProgressImage.h"
#include "game/hud/SniperOverlayUI.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

// A 1280x720 screen canvas and a main camera at the origin looking along +Z.
class CombatWidgets : public ::testing::Test {
protected:
    CombatWidgets() {
        // Fixes the screen centre at (640, 360), which the position checks below rely on.
        engine::Screen::SetSize(1280, 720);
        auto& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        canvas = &RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::ui::Canvas>();
    }

    RectTransform& Rect(const char* name, RectTransform* parent = nullptr) {
        return RectTransform::Create(name, &(parent ? parent : canvas)->transform());
    }

    // Members are built before the constructor body runs, so the harness is already in place when
    // the camera and canvas are created.
    test::ClientHarness clients{1};
    RectTransform* canvas = nullptr;
};

GrenadeIndicatorSystem& Markers(RectTransform& parent) {
    engine::GameObject& marker = engine::ui::Prototype::Make("Marker", &parent.transform(), [](engine::GameObject& go) {
        // Anchoring to the lower left corner makes anchoredPosition count from there, so on the
        // full-screen canvas it can be compared with pixels.
        go.AddComponent<RectTransform>().SetAnchors(Vector2(0.f, 0.f), Vector2(0.f, 0.f));
    });
    auto& go = engine::GameObject::Create("Markers", &parent.transform());
    // Kept inactive while the component is added and given its template, so that activation finds
    // the template set. The markers exist straight after activation, without a frame step.
    go.SetActive(false);
    auto& system = go.AddComponent<GrenadeIndicatorSystem>();
    system.indicatorTemplate = engine::Handle<RectTransform>(marker.GetComponent<RectTransform>());
    go.SetActive(true);
    return system;
}

bool Parked(const RectTransform& marker) {
    // An exact comparison is enough, because a parked marker is given this very position and not a
    // computed one.
    return marker.anchoredPosition() == Vector2(GrenadeIndicatorSystem::OffscreenPosition.x, GrenadeIndicatorSystem::OffscreenPosition.y);
}

}  // namespace

TEST_F(CombatWidgets, GrenadeMarkersGoToTheFirstFiveInRangeInViewAndAheadOfTheCamera) {
    GrenadeIndicatorSystem& system = Markers(*canvas);
    ASSERT_EQ(system.Markers().size(), 5u);
    // At exactly 10 units, at 10.01, behind, and three more in view.
    const Vector3 places[] = {{0.f, 0.f, 10.f}, {0.f, 0.f, 10.01f}, {0.f, 0.f, -3.f},
                              {1.f, 0.f, 5.f},    {-1.f, 0.f, 5.f},     {0.f, 1.f, 4.f}};
    std::vector<engine::GameObject*> grenades;
    for (const Vector3& at : places) {
        auto& g = engine::GameObject::Create("Grenade");
        g.transform().SetPosition(at);
        system.Add(&g.transform());
        grenades.push_back(&g);
    }
    clients.Step();
    const auto& markers = system.Markers();
    EXPECT_FALSE(Parked(*markers[0])) << "exactly 10 units away";
    // The first grenade lies straight ahead, so it projects to the middle of the 1280 pixel width.
    EXPECT_NEAR(markers[0]->anchoredPosition().x, 640.f, 0.5f);
    EXPECT_GT(markers[0]->anchoredPosition().y, 360.f) << "it points a little above the grenade";
    // An unsuitable grenade keeps its slot: markers 1 and 2 stay parked although the sixth grenade
    // is in view and has none.
    EXPECT_TRUE(Parked(*markers[1])) << "10.01 units away";
    EXPECT_TRUE(Parked(*markers[2])) << "behind the camera";
    EXPECT_FALSE(Parked(*markers[3]));
    EXPECT_FALSE(Parked(*markers[4]));
    // The sixth grenade has no marker of its own; removing one parks them all until the next frame.
    system.Remove(&grenades[0]->transform());
    for (const auto& m : markers) EXPECT_TRUE(Parked(*m));
    // The removal moves the others up by one: the grenade at 10.01 takes marker 0, the one behind
    // takes marker 1, and the sixth takes marker 4.
    clients.Step();
    EXPECT_TRUE(Parked(*markers[0])) << "now the one at 10.01 comes first";
    EXPECT_FALSE(Parked(*markers[4])) << "and the sixth has the fifth marker";
}

TEST_F(CombatWidgets, FourHitsInAFrameOnThreeMarksReuseTheFirstAndShowThree) {
    std::vector<engine::ui::Image*> images;
    for (int i = 0; i < 3; ++i) {
        auto& mark = Rect("Mark");
        // The image hangs on a child while HitUI sits on the mark, so the angle is read from the
        // image's parent below.
        images.push_back(&Rect("Image", &mark).gameObject().AddComponent<engine::ui::Image>());
        mark.gameObject().AddComponent<HitUI>();
    }
    clients.Step();
    // Angles 10, 20 and 30 fill marks 0, 1 and 2; with none free, 40 goes back to mark 0 and
    // replaces the 10.
    for (float angle : {10.f, 20.f, 30.f, 40.f}) HitUI::ShowHit(angle, 0.5f);
    int shown = 0;
    for (auto* image : images) shown += image->enabled();
    EXPECT_EQ(shown, 3);
    EXPECT_FLOAT_EQ(images[0]->transform().parent()->localEulerAngles().z, 40.f) << "the fourth hit took the first mark";
    EXPECT_FLOAT_EQ(images[0]->color.a, 0.5f);
    clients.Step();   // the frame the hits were drawn for
    clients.Step();
    for (auto* image : images) EXPECT_FALSE(image->enabled()) << "not drawn in this frame";
}

TEST_F(CombatWidgets, HitsOnOneEnemyTakeALabelEachUntilAllAreBusy) {
    auto& labels = Rect("Labels");
    std::vector<EnemyHitUI*> ui;
    for (int i = 0; i < 2; ++i) {
        auto& label = Rect("Label", &labels);
        label.gameObject().AddComponent<engine::ui::Text>();
        ui.push_back(&label.gameObject().AddComponent<EnemyHitUI>());
    }
    // Added once the labels are in place beneath it; the test never registers them by hand.
    auto& dispatcher = labels.gameObject().AddComponent<EnemyHitDispatcher>();
    clients.Step();
    for (auto* label : ui) {
        EXPECT_FALSE(label->enabled()) << "idle once the scene started";
        EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text, "Hit");
    }
    auto& enemy = engine::GameObject::Create("Enemy");
    // Straight ahead at camera height, so the enemy projects to y = 360 and a greater y means that
    // the label is raised above it.
    enemy.transform().SetPosition(Vector3(0.f, 0.f, 8.f));
    dispatcher.OnPawnHitByLocal(nullptr);
    EXPECT_FALSE(ui[0]->enabled()) << "an empty target is ignored";
    dispatcher.OnPawnHitByLocal(&enemy.transform());
    // The first label is still busy with the first hit, so the same enemy takes the second label
    // as well.
    dispatcher.OnPawnHitByLocal(&enemy.transform());
    EXPECT_TRUE(ui[0]->enabled());
    EXPECT_TRUE(ui[1]->enabled());
    EXPECT_FALSE(ui[0]->TryEmitScoreLabel(&enemy.transform())) << "busy labels refuse";
    clients.Step();
    const float y = ui[0]->GetComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_GT(y, 360.f) << "above the enemy";
    // Together with the step before it, this passes the one-second life with a little to spare for
    // whole frames.
    clients.RunFor(1.05f);
    EXPECT_FALSE(ui[0]->enabled()) << "a label lives for a second";
}

TEST_F(CombatWidgets, TheCrosshairHidesWithoutShootingAndTurnsRedWhenTooFarOrEmpty) {
    auto& mark = Rect("Crosshair");
    auto& image = mark.gameObject().AddComponent<engine::ui::Image>();
    image.color = engine::Color(1.f, 1.f, 1.f, 1.f);
    auto& crosshair = mark.gameObject().AddComponent<Crosshair>();
    // The test holds the same variables as the crosshair and can change them later. The first
    // check sets neither and expects a hidden image, so it counts on a new variable being false.
    crosshair._isShootingEnabled = std::make_shared<BoolVariable>();
    crosshair._targetTooFar = std::make_shared<BoolVariable>();
    *LocalPlayerState::AmmoAvailable = true;
    clients.Step();
    EXPECT_FALSE(image.enabled());
    crosshair._isShootingEnabled->SetValue(true);
    clients.Step();
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.color, engine::Color(1.f, 1.f, 1.f, 1.f));
    *LocalPlayerState::AmmoAvailable = false;   // clip and reserve empty, the target in range
    clients.Step();
    EXPECT_EQ(image.color, crosshair._targetTooFarColor);
    *LocalPlayerState::AmmoAvailable = true;
    // Ammunition is back by now, so the colour can come only from the distance.
    crosshair._targetTooFar->SetValue(true);
    clients.Step();
    EXPECT_EQ(image.color, crosshair._targetTooFarColor);
}

TEST_F(CombatWidgets, ZoomingShowsTheOverlayAndSwitchesTheTargetOffAndBack) {
    auto& overlay = Rect("SniperOverlay");
    overlay.gameObject().AddComponent<SniperOverlayUI>();
    auto& target = Rect("Crosshair").gameObject().AddComponent<engine::ui::Image>();
    // The component sits on another object and reaches the image through the handle, so the
    // image's own object needs no zoom code.
    Rect("Follower").gameObject().AddComponent<DisableComponentOnZoom>()._componentToDisable = engine::Handle<engine::Behaviour>(&target);
    // Adding the component has already hidden the overlay, before any frame has run.
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    // The overlay must hear this while its own object is inactive; a subscription that ended with
    // deactivation would never show it again. No step follows because the listeners run inside
    // Raise.
    FPCamera::ZoomToggled->Raise(true);
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_FALSE(target.enabled());
    FPCamera::ZoomToggled->Raise(false);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    EXPECT_TRUE(target.enabled());
}

TEST_F(CombatWidgets, TheFireButtonGreysOnlyWhenItsStateFlips) {
    auto& state = engine::GameObject::Create("WeaponState").AddComponent<WeaponState>();
    auto& bullet = Rect("Bullet").gameObject().AddComponent<engine::ui::Image>();
    // Differs from white and from grey, so a colour restored from the scene can be told from a
    // fixed default.
    const engine::Color scene(0.9f, 0.8f, 0.1f, 1.f);
    bullet.color = scene;
    auto& button = Rect("Fire").gameObject().AddComponent<FireTouchButton>();
    button._bulletImage = engine::Handle<engine::ui::Image>(&bullet);
    clients.Step();
    EXPECT_EQ(bullet.color, scene) << "cannot fire yet, and the colour was never changed";
    state.HasAmmo = true;
    clients.Step();
    EXPECT_EQ(bullet.color, scene);
    // Ammunition alone is not enough: with HasAmmo still true, reloading makes the button unable
    // to fire, and this flip is what paints it grey.
    state.IsReloading = true;
    clients.Step();
    EXPECT_EQ(bullet.color, button._fireDisabledColor);
    // Acts as a probe: a button that painted in every frame would bring the grey back on the next
    // step.
    bullet.color = engine::Color::white;   // nobody else paints it; unchanged while the state holds
    clients.Step();
    EXPECT_EQ(bullet.color, engine::Color::white);
    state.IsReloading = false;
    clients.Step();
    // The scene colour returns, not the white painted meanwhile, so the button must have
    // remembered it from before the grey.
    EXPECT_EQ(bullet.color, scene);
}

TEST_F(CombatWidgets, TheReloadFillGrowsOverItsDurationAndACountdownOfNoLengthEndsAtOnce) {
    auto& bar = Rect("Reload");
    auto& fill = Rect("Fill", &bar).gameObject().AddComponent<engine::ui::Image>();
    auto& progress = bar.gameObject().AddComponent<ProgressImage>();
    clients.Step();
    EXPECT_FALSE(progress.enabled());
    EXPECT_FALSE(fill.enabled());
    progress.StartCountdown(1.f);
    clients.RunFor(0.5f);
    // Half of a one-second countdown; the tolerance allows for time advancing in whole frames.
    EXPECT_NEAR(fill.fillAmount(), 0.5f, 0.05f);
    EXPECT_TRUE(fill.enabled());
    // The two runs add up to 1.1 seconds, past the end of the countdown, which disables both the
    // component and its image.
    clients.RunFor(0.6f);
    EXPECT_FALSE(progress.enabled());
    EXPECT_FALSE(fill.enabled());
    // A zero or negative length must be finished inside StartCountdown itself, since both flags
    // are checked before another frame runs.
    for (float duration : {0.f, -1.f}) {
        progress.StartCountdown(duration);
        EXPECT_FALSE(progress.enabled()) << duration;
        EXPECT_FALSE(fill.enabled()) << duration;
        clients.Step();
    }
}
