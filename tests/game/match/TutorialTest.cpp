// The tutorial scene as a player meets it, headless and frame by frame, driven by pointer events only:
// the look pad until the first target is shot, the stick for five seconds, then the grenade button.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/PawnSync.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/weapons/HitBox.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/foundation/StickArea.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchButton.h"
#include "game/foundation/TouchInput.h"
#include "game/match/Tutorial.h"
#include "game/match/TutorialHitBox.h"
#include "game/scenes/TutorialSceneBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"

using namespace torvex;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Input;

namespace {

// The look pad and the grenade button are touched with this pointer id, the stick with the next
// one, so each gesture keeps its own press and release.
constexpr int kFinger = 1;
// On a 1280x720 screen: inside the look pad (right) and the stick area (left), clear of every button.
const Vector2 kLookPadPoint(800.f, 300.f);
const Vector2 kStickPoint(250.f, 250.f);

// The channels are compared exactly, without a tolerance: a tint has to be the very value that was
// assigned, either _areaHighlightColor or Color::clear.
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Loads the scene but steps no frame of its own, so a test can still destroy a target or disable a
// component before the tutorial's first frame.
class TutorialScene : public ::testing::Test {
protected:
    // The harness is a member and therefore exists before this body runs. The builder has to be
    // registered before the scene can be loaded by name, and the screen size has to be the one for
    // which the two touch points above were chosen.
    TutorialScene() {
        test::PrepareMatchFlow(10);
        TutorialSceneBuilder::Register();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::SetDpi(0.f);
        clients.engine().scenes().LoadNow(TutorialSceneBuilder::kSceneName);
        tutorial = engine::Object::FindObjectOfType<Tutorial>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) clients.Step();
    }
    // An area is tinted through the Image on the same object as the touch area, so its colour is
    // what shows which control the current step asks for.
    const Color& AimingTint() const { return tutorial->_aimingTouchArea->GetComponent<engine::ui::Image>()->color; }
    const Color& MovementTint() const { return tutorial->_movementTouchArea->GetComponent<engine::ui::Image>()->color; }
    // A handle without an object counts as hidden, which keeps the negated loops and checks below
    // from dereferencing it.
    static bool Shown(const engine::Handle<TouchButton>& button) { return button && button->gameObject().activeSelf(); }
    GameObject& Pawn() const { return *tutorial->_pawn; }
    static float CameraYaw() { return engine::Camera::main()->transform().eulerAngles().y; }

    test::ClientHarness clients{1, 7};
    Tutorial* tutorial = nullptr;
};

}  // namespace

// One session in order: each phase starts from the state the one before it left, so a phase cannot
// be moved or run alone. ASSERT is used where the lines after it would have nothing to work on,
// EXPECT elsewhere.
TEST_F(TutorialScene, PointerEventsAloneTakeThePlayerThroughAimingMovingAndAGrenade) {
    ASSERT_NE(tutorial, nullptr);
    Step(2);   // the set-up, its frame, then the controls of the first step

    // The controls after the set-up: offline, shown, the look pad alone on and tinted.
    EXPECT_TRUE(engine::net::Network::offlineMode());
    ASSERT_NE(TouchInput::sInstance->get(), nullptr);
    EXPECT_TRUE(TouchInput::sInstance->get()->gameObject().activeInHierarchy());
    EXPECT_TRUE(tutorial->_aimingTouchArea->enabled());
    EXPECT_FALSE(tutorial->_movementTouchArea->enabled());
    EXPECT_TRUE(SameColor(AimingTint(), tutorial->_areaHighlightColor));
    EXPECT_FALSE(Shown(tutorial->_fireButton));
    EXPECT_FALSE(Shown(tutorial->_scopeButton));
    EXPECT_FALSE(Shown(tutorial->_grenadeButton));
    EXPECT_TRUE(Pawn().GetComponentsInChildren<HitBox>(true).empty()) << "the player's own pawn is no target";
    // Sixty frames without input give a weapon that fires by itself the time to hit whatever
    // stands before it. Three targets at full health afterwards show that the starting view points
    // at none of them.
    Step(60);
    EXPECT_EQ(engine::Object::FindObjectsOfType<TutorialHitBox>().size(), 3u) << "no target stands in the first line of fire";
    for (const TutorialHitBox* target : engine::Object::FindObjectsOfType<TutorialHitBox>())
        EXPECT_EQ(target->health, TutorialSceneBuilder::kTargetHealth) << target->gameObject().name();

    // Aiming: turn to the first target; the weapon fires by itself and three hits destroy it.
    GameObject* target = tutorial->_firstTarget.get();
    ASSERT_NE(target, nullptr);
    auto* box = target->GetComponent<TutorialHitBox>();
    ASSERT_EQ(box->health, TutorialSceneBuilder::kTargetHealth);
    const engine::Vector3 eye = engine::Camera::main()->transform().position();
    const engine::Vector3 to = target->transform().position() - eye;
    // The yaw is measured from the z axis towards x, hence x as the first argument: an offset of
    // (1, 0, 1) gives 45 degrees and (1, 0, 0) gives 90. The height difference plays no part, for
    // the finger only turns the view sideways.
    const float targetYaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;

    // Starts with the full health and grows by one entry per observed change. With a health of 100
    // and 40 lost a hit it would read 100, 60, 20 and then the marker for the destroyed target,
    // which makes the four entries expected below.
    std::vector<int> healths{box->health};
    // The handle turns false once the target is destroyed; the raw pointer would give no sign of
    // it and must not be read after that.
    engine::Handle<TutorialHitBox> watched(box);
    Vector2 finger = kLookPadPoint;
    Input::PointerDown(kFinger, finger);
    Step();
    // The frame limit turns a target that is never hit into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 60 * 20 && watched; ++frame) {
        // The yaw is read again in each frame, so the loop steers by the view it really got and
        // needs no knowledge of the look sensitivity. A difference of +5 degrees moves the finger
        // 2 to the right, one of -5 moves it 2 to the left, and within one degree it rests.
        const float off = engine::Mathf::DeltaAngle(CameraYaw(), targetYaw);
        if (std::fabs(off) > 1.f) {
            finger.x += off > 0.f ? 2.f : -2.f;
            Input::PointerMove(kFinger, finger);
        }
        Step();
        // Only changes are recorded. Two hits landing in one frame would show as a single larger
        // drop, which the comparison with the damage of one bullet would then reveal.
        if (watched && watched->health != healths.back()) {
            healths.push_back(watched->health);
            EXPECT_TRUE(SameColor(AimingTint(), tutorial->_areaHighlightColor)) << "tinted while the target stands";
        }
        // The last health cannot be read from a destroyed target, so the smallest int stands in
        // its place. It is added once, because the loop condition fails right after it.
        if (!watched) healths.push_back(std::numeric_limits<int>::min());
    }
    Input::PointerUp(kFinger, finger);
    ASSERT_FALSE(watched) << "the first target is destroyed";
    ASSERT_EQ(healths.size(), 4u) << "three hits";
    // The size of the first drop serves for the third hit as well: that one is not seen directly,
    // so the lines below work out that the same loss again would reach 0 or less.
    const int perHit = healths[0] - healths[1];
    EXPECT_EQ(perHit, WeaponParams::Find(tutorial->_weaponIds.front())->damagePerSingleBullet) << "one bullet a hit";
    EXPECT_EQ(healths[2], healths[1] - perHit);
    EXPECT_GT(healths[2], 0) << "two hits leave it standing";
    EXPECT_LE(healths[2] - perHit, 0) << "the third takes it to 0 or below";

    Step();   // the step sees the target gone and clears the tint
    EXPECT_TRUE(SameColor(AimingTint(), Color::clear));
    EXPECT_TRUE(tutorial->_movementTouchArea->enabled());
    EXPECT_TRUE(SameColor(MovementTint(), tutorial->_areaHighlightColor));
    EXPECT_FALSE(Shown(tutorial->_grenadeButton));

    // Movement: the stick moves the pawn for five seconds; the grenade button comes after them.
    const engine::Vector3 before = Pawn().transform().position();
    // Read before the stick is touched, in the frame in which the movement step has just begun.
    // The tolerance of 0.1 seconds below leaves room for a few frames around the limit.
    const float movementSince = engine::Time::time();
    Input::PointerDown(kFinger + 1, kStickPoint);
    Step();
    // The finger goes 90 units up from where it was pressed and is then held there, so the pawn
    // keeps moving without further events. The loop gives up after 7 seconds, and the time check
    // below then fails.
    Input::PointerMove(kFinger + 1, kStickPoint + Vector2(0.f, 90.f));
    while (!Shown(tutorial->_grenadeButton) && engine::Time::time() - movementSince < 7.f) Step();
    const float movedFor = engine::Time::time() - movementSince;
    Input::PointerUp(kFinger + 1, kStickPoint + Vector2(0.f, 90.f));
    EXPECT_GT((Pawn().transform().position() - before).magnitude(), 1.f) << "the stick moved the pawn";
    EXPECT_NEAR(movedFor, Tutorial::kMovementSeconds, 0.1f);
    EXPECT_TRUE(SameColor(MovementTint(), Color::clear));
    ASSERT_TRUE(Shown(tutorial->_grenadeButton));

    // The grenade button throws.
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Grenade>().empty());
    Step();
    // A finger on the button for a frame: the shooting reads the press in the frame after it lands.
    Vector2 grenade;
    ASSERT_TRUE(test::ScreenCentreOf(tutorial->_grenadeButton->gameObject().name(), grenade));
    Input::PointerDown(kFinger, grenade);
    Step();
    Input::PointerUp(kFinger, grenade);
    bool thrown = false;
    // The search runs after every frame and stops at the first sighting, so a grenade that is gone
    // again before the 120 frames are over still counts.
    for (int frame = 0; frame < 120 && !thrown; ++frame) {
        Step();
        thrown = !engine::Object::FindObjectsOfType<Grenade>().empty();
    }
    EXPECT_TRUE(thrown) << "the grenade button threw a grenade";

    // Done: both areas on, the grenade button shown, fire and scope still hidden.
    EXPECT_TRUE(tutorial->_aimingTouchArea->enabled());
    EXPECT_TRUE(tutorial->_movementTouchArea->enabled());
    EXPECT_FALSE(Shown(tutorial->_fireButton));
    EXPECT_FALSE(Shown(tutorial->_scopeButton));
}

// With the first target gone there is nothing to wait for, so the aiming step sets its tint,
// clears it and hands over to the movement step within a single frame. The loop stops at the frame
// that hides the fire button, so the checks see exactly how that frame ended.
TEST_F(TutorialScene, ATargetAlreadyGoneEndsTheAimingStepInTheFrameItBegins) {
    engine::Object::Destroy(tutorial->_firstTarget.get());
    // The frame in which the fire button goes is the one in which the aiming step began.
    for (int frame = 0; frame < 5 && Shown(tutorial->_fireButton); ++frame) Step();
    ASSERT_FALSE(Shown(tutorial->_fireButton));
    EXPECT_TRUE(tutorial->_aimingTouchArea->enabled());
    EXPECT_TRUE(SameColor(AimingTint(), Color::clear)) << "tinted, then cleared in the same frame";
    EXPECT_TRUE(tutorial->_movementTouchArea->enabled()) << "the movement step began in that frame too";
    EXPECT_TRUE(SameColor(MovementTint(), tutorial->_areaHighlightColor));
}

// The component is disabled before the first frame, when the identity is handed out: its View has
// to stay null while the enabled components of the same pawn get theirs.
TEST_F(TutorialScene, ADisabledPawnComponentGetsNeitherTheIdentityNorEitherPass) {
    auto* sync = Pawn().GetComponent<PawnSync>();
    ASSERT_NE(sync, nullptr);
    sync->SetEnabled(false);
    Step();
    EXPECT_EQ(sync->View, nullptr);
    for (PawnComponent* part : Pawn().GetComponents<PawnComponent>()) {
        if (part == sync) continue;
        ASSERT_NE(part->View, nullptr);
        EXPECT_TRUE(part->View->isMine);
        EXPECT_EQ(part->View->viewID, 0);
        EXPECT_EQ(part->View->ownerId, 0);
        EXPECT_FALSE(part->View->isBot);
        EXPECT_FALSE(part->View->owner.has_value());
        // This compares the pointers, so equal copies would not pass: a change made through one
        // component has to be visible to the others.
        EXPECT_EQ(part->View, Pawn().GetComponent<PawnShooting>()->View) << "one record for the whole body";
    }
}

TEST(TutorialHitBox, LosesEachHitAndIsDestroyedByTheOneThatTakesItToZeroOrBelow) {
    struct Case {
        int health;
        std::vector<int> hits;
        std::vector<int> after;   // health after each hit
        int destroyedBy;          // index of the destroying hit; -1 when it stands
    };
    // The two extreme rows depend on this value. 1 minus 2147483647 is -2147483646, which is kMin
    // + 2 and still fits. kMin + 1 minus 5 would not fit, so the health has to stop at kMin.
    const int kMin = std::numeric_limits<int>::min();
    const Case cases[] = {
        {100, {40, 40, 40}, {60, 20, -20}, 2},
        {100, {50, 50}, {50, 0}, 1},
        {100, {99}, {1}, -1},
        {1, {std::numeric_limits<int>::max()}, {kMin + 2}, 0},   // no wrap to a living target
        {kMin + 1, {5}, {kMin}, 0},
    };
    test::ClientHarness clients;
    for (const Case& c : cases) {
        auto& go = engine::GameObject::Create("Target");
        auto& box = go.AddComponent<TutorialHitBox>();
        box.health = c.health;
        // A target belongs to no pawn and has no head, and it takes damage whichever of these
        // teams the shooter is on, Unassigned included.
        EXPECT_EQ(box.Pawn(), nullptr);
        EXPECT_FALSE(box.IsHead());
        EXPECT_TRUE(box.CanTakeDamage(Team::Alpha));
        EXPECT_TRUE(box.CanTakeDamage(Team::Unassigned));
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            box.TakeDamage(c.hits[i], 1, Team::Beta, engine::Vector3::zero, engine::Vector3::up);
            // Health and the destroyed flag are read after the destroying hit too, before the next
            // frame is stepped.
            EXPECT_EQ(box.health, c.after[i]) << "start " << c.health << ", hit " << i;
            // For destroyedBy 2 the expected flag runs false, false, true; for -1 it stays false
            // through all the hits.
            EXPECT_EQ(go.destroyed(), c.destroyedBy >= 0 && static_cast<int>(i) >= c.destroyedBy) << "start " << c.health;
        }
        clients.Step();
    }
}

// The first frames set the tutorial up before its button is pressed. The scene change may take a
// few frames, so the name is polled for up to five of them.
TEST_F(TutorialScene, MainMenuLeavesForTheMainScreen) {
    Step(2);
    ASSERT_TRUE(test::Press(TutorialSceneBuilder::kMainMenuButton));
    for (int frame = 0; frame < 5 && test::ActiveSceneName() != "ShopScene"; ++frame) Step();
    EXPECT_EQ(test::ActiveSceneName(), "ShopScene");
}
