/*
 * Tests how a pawn's body looks and sounds from outside: animation speeds and layers, death,
 * footsteps, and the weapon model with its muzzle flash. The fixture makes a camera and a body
 * without attaching it, so that a test can place the body first and then choose with Attach
 * whether it is the local player's pawn or somebody else's. Tests then move the body by hand, step
 * the client frame by frame and read the animator or the components. Several tests detach and
 * attach the same body again, because bodies are reused from life to life and nothing of the last
 * life may remain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/FootTrigger.h"
#include "game/character/pawn/KinetroState.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnFootsteps.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/PawnTemplates.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kDt = 1.f / 60.f;

// One client with a pawn body from the real template, attached as another player's (or the local
// player's own) pawn, and a main camera looking at it.
class ThirdPerson : public ::testing::Test {
protected:
    // Registration comes first because the body is instantiated from a registered template. The
    // camera carries the MainCamera tag and stands 5 units behind the body.
    void SetUp() override {
        GameSetup::RegisterAll();
        auto& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        camera = &eye.transform();
        camera->SetPosition(Vector3(0.f, 1.6f, -5.f));
        body = &engine::Instantiate(PawnTemplates::kBodyTemplate, kStart);
    }
    void TearDown() override {
        // Covers tests that end while still attached; Detach clears the flag, so a body is not
        // detached twice.
        if (attached) PawnComponent::DetachBody(*body);
    }

    // A body that is already attached has to go through Detach first. The owner's properties are
    // read for the weapon under the key "w"; left empty, the pawn shows none.
    void Attach(bool mine, engine::net::PropertyMap ownerProperties = {}) {
        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->isMine = mine;
        view->ownerId = mine ? 1 : 5;
        // Gives 1001 for the local player (id 1) and 5001 for the other one (id 5).
        view->viewID = view->ownerId * 1000 + 1;
        engine::net::Player owner;
        owner.id = view->ownerId;
        owner.customProperties = std::move(ownerProperties);
        view->owner = owner;
        PawnComponent::AttachBody(*body, view, true);
        attached = true;
    }
    void Detach() {
        PawnComponent::DetachBody(*body);
        attached = false;
    }
    // Moves the body by `velocity` (body axes) every frame for `seconds`.
    void Walk(const Vector3& velocity, float seconds) {
        for (float t = 0.f; t < seconds; t += kDt) {
            // The body is moved before the step, so each frame sees a shift of velocity * kDt. The
            // velocity is turned by the body's current rotation, so a rotated body still walks
            // along its own axes.
            body->transform().SetPosition(body->transform().position() + body->transform().TransformDirection(velocity) * kDt);
            clients.Step(kDt);
        }
    }
    template <class T>
    T& Part() { return *body->GetComponent<T>(); }
    engine::Animator& Animator() { return *Part<PawnAnimations>().animator(); }
    float SpeedX() { return Animator().GetFloat(Part<PawnAnimations>().SpeedXHash); }
    float SpeedZ() { return Animator().GetFloat(Part<PawnAnimations>().SpeedZHash); }

    static inline const Vector3 kStart{0.f, 0.f, 0.f};
    test::ClientHarness clients{1};
    engine::Transform* camera = nullptr;
    GameObject* body = nullptr;
    bool attached = false;
};

TEST_F(ThirdPerson, RemotePawnShowsItsSpeedsInBodyAxesAndTheSlowWalkWhileScoped) {
    Attach(false);
    // With the body turned, world axes and body axes differ, so speeds measured along the world
    // axes would fail the checks.
    body->transform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
    Walk(Vector3(1.5f, 0.f, 4.f), 1.f);
    EXPECT_NEAR(SpeedX(), 1.5f, 0.05f);
    EXPECT_NEAR(SpeedZ(), 4.f, 0.05f);

    Part<PawnAnimations>().IsSniping = true;
    // Both axes are faster than the scoped walk. Each shows the sniping speed in place of its own
    // but keeps its sign, so -3 becomes -kSnipingSpeed.
    Walk(Vector3(-3.f, 0.f, 5.f), 1.f);
    EXPECT_NEAR(SpeedX(), -PawnAnimations::kSnipingSpeed, 0.02f);
    EXPECT_NEAR(SpeedZ(), PawnAnimations::kSnipingSpeed, 0.02f);
    Walk(Vector3(0.f, 0.f, 0.05f), 1.f);
    EXPECT_NEAR(SpeedZ(), 0.05f, 0.02f) << "an axis slower than 0.1 keeps its speed";
}

TEST_F(ThirdPerson, FarSpawnAndZeroLengthFramesLeaveTheSpeedsFinite) {
    body->transform().SetPosition(Vector3(-9999.f, -9999.f, -9999.f));   // where the pool keeps bodies
    Attach(false);
    // A jump of about 10,000 units on two axes right after the attach.
    body->transform().SetPosition(Vector3(3.f, 0.f, 3.f));   // the first record places it
    clients.Step(kDt);
    // A speed is a distance over a frame time, so a frame of length 0 must not let a division by
    // zero into the animator. It is tried both right after the jump and again while walking.
    clients.Step(0.f);
    Walk(Vector3(0.f, 0.f, 2.f), 0.5f);
    clients.Step(0.f);
    EXPECT_TRUE(std::isfinite(SpeedX()));
    EXPECT_TRUE(std::isfinite(SpeedZ()));
    // A further second of walking shows that the speed recovers fully from the jump.
    Walk(Vector3(0.f, 0.f, 2.f), 1.f);
    EXPECT_NEAR(SpeedZ(), 2.f, 0.05f) << "the first frame of the life measured from where the body was made, not the origin";
}

TEST_F(ThirdPerson, FirstFrameOfALifeMeasuresFromWhereTheBodyStands) {
    // Measured from the origin, the first frame would give 400 units in 1/60 s, or 24,000 units a
    // second on each axis.
    body->transform().SetPosition(Vector3(400.f, 0.f, 400.f));
    Attach(false);
    clients.Step(kDt);
    EXPECT_LT(std::fabs(SpeedZ()) + std::fabs(SpeedX()), 0.01f);
}

TEST_F(ThirdPerson, ClimbingSwitchesTheUpperBodyOffAndOnAgain) {
    Attach(false);
    clients.Run(2, kDt);
    auto& animations = Part<PawnAnimations>();
    ASSERT_FLOAT_EQ(Animator().GetLayerWeight(PawnAnimations::kUpperBodyLayer), 1.f);
    // The layer weight and the climbing speed change within the call; only the animator's state
    // needs the frames that follow.
    animations.SetClimbing(ClimbState::Up);
    EXPECT_FLOAT_EQ(Animator().GetLayerWeight(PawnAnimations::kUpperBodyLayer), 0.f);
    EXPECT_FLOAT_EQ(animations.ClimbingSpeed(), 1.f);
    clients.Run(3, kDt);
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Climb"));
    animations.SetClimbing(ClimbState::Down);
    EXPECT_FLOAT_EQ(animations.ClimbingSpeed(), -1.f);
    EXPECT_FLOAT_EQ(Animator().GetLayerWeight(PawnAnimations::kUpperBodyLayer), 0.f);
    animations.SetClimbing(ClimbState::NotClimbing);
    EXPECT_FLOAT_EQ(Animator().GetLayerWeight(PawnAnimations::kUpperBodyLayer), 1.f);
    EXPECT_FLOAT_EQ(animations.ClimbingSpeed(), 0.f);
}

TEST_F(ThirdPerson, DeathFiresOnceAndANewLifeStartsOver) {
    Attach(false);
    clients.Run(2, kDt);
    auto& animations = Part<PawnAnimations>();
    const int death = animations.DeathHash;
    animations.PlayDeathAnimation();
    // Read before a step, while the trigger is still waiting; the frames below use it up and enter
    // the death state.
    EXPECT_TRUE(Animator().IsTriggerSet(death));
    EXPECT_FLOAT_EQ(Animator().GetLayerWeight(PawnAnimations::kUpperBodyLayer), 0.f);
    clients.Run(3, kDt);
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsTag("Death"));
    animations.PlayDeathAnimation();
    EXPECT_FALSE(Animator().IsTriggerSet(death)) << "a second death call fires nothing";

    // Same body, same component, so `animations` stays valid across the two lives.
    Detach();
    Attach(false);
    clients.Run(2, kDt);
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));
    EXPECT_FLOAT_EQ(Animator().GetLayerWeight(PawnAnimations::kUpperBodyLayer), 1.f);
    animations.PlayDeathAnimation();
    EXPECT_TRUE(Animator().IsTriggerSet(death)) << "the reused body dies again in its new life";
}

TEST_F(ThirdPerson, LocalPawnAnimatesOnlyOnceDead) {
    Attach(true);
    EXPECT_FALSE(Animator().enabled());
    Part<PawnAnimations>().PlayDeathAnimation();
    EXPECT_TRUE(Animator().enabled());
    clients.Run(3, kDt);
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsTag("Death"));
}

TEST(KinetroState, RaisesItsFlagOnEnteringAStateTaggedReloadFinished) {
    GameSetup::RegisterAll();
    test::ClientHarness clients{1};
    // The root has to be set before the controller is loaded.
    engine::Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
    auto& animator = GameObject::Create("Body").AddComponent<engine::Animator>();
    animator.SetController(engine::Resources::Load<engine::AnimatorController>("Animators/ReloadFlag"));
    auto* flag = animator.GetBehaviour<KinetroState>();
    ASSERT_NE(flag, nullptr);
    clients.Run(2, kDt);
    animator.SetTrigger(engine::Animator::StringToHash("Reload"));
    clients.Run(5, kDt);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Reload"));
    // Being in the Reload state is not enough: the flag waits for the state after it, which the
    // 0.6 s below reach.
    EXPECT_FALSE(flag->ReloadFinished);
    clients.RunFor(0.6f, kDt);
    EXPECT_TRUE(flag->ReloadFinished);
    flag->ClearFlag();
    EXPECT_FALSE(flag->ReloadFinished);

    // Calls the handler directly with a tag that does not match, which needs no controller.
    KinetroState other;
    engine::AnimatorStateInfo untagged;
    untagged.tag = "Firing";
    other.OnStateEnter(animator, untagged, 0);
    EXPECT_FALSE(other.ReloadFinished) << "only the tag counts";
}

// Footsteps of a remote pawn come from its animated feet: near the camera, on the ground, walking.
TEST_F(ThirdPerson, RemoteFootstepsOnlyNearTheCameraAndNotWhileFalling) {
    struct Case {
        const char* what;
        float cameraDistance;
        bool falling;
        bool heard;
    };
    const Case cases[] = {
        {"19 m away", 19.f, false, true},
        {"21 m away", 21.f, false, false},
        {"falling nearby", 5.f, true, false},
    };
    for (const auto& c : cases) {
        Attach(false);
        auto& footsteps = Part<PawnFootsteps>();
        footsteps.IsRemoteFalling = c.falling;
        // The body is the same in every case, so only the steps added by this case are counted.
        const int before = footsteps.StepsPlayed();
        for (float t = 0.f; t < 2.f; t += kDt) {
            body->transform().SetPosition(body->transform().position() + Vector3(0.f, 0.f, 3.f * kDt));
            // The camera moves along with the walking pawn, so the distance stays the same all
            // through the case. With the 1 unit of height it comes to about 19.03 and 21.02, still
            // on either side of the limit.
            camera->SetPosition(body->transform().position() + Vector3(c.cameraDistance, 1.f, 0.f));
            clients.Step(kDt);
        }
        const int steps = footsteps.StepsPlayed() - before;
        if (c.heard) {
            EXPECT_GE(steps, 3) << c.what << ": about two steps a cycle";
        } else {
            EXPECT_EQ(steps, 0) << c.what;
        }
        Detach();
    }
}

TEST_F(ThirdPerson, LocalFootstepsFollowATimerWhileMovingOnTheGround) {
    auto& floor = GameObject::Create("Floor");
    floor.transform().SetPosition(Vector3(0.f, -0.5f, 0.f));
    // Wide enough for the walk: 2 s at 3 units a second cover 6 units from the middle.
    floor.AddComponent<engine::BoxCollider>().SetSize(Vector3(40.f, 1.f, 40.f));
    body->transform().SetPosition(Vector3(0.f, 0.05f, 0.f));
    Attach(true);
    auto& footsteps = Part<PawnFootsteps>();
    clients.RunFor(1.f, kDt);
    EXPECT_EQ(footsteps.StepsPlayed(), 0) << "standing still";
    for (float t = 0.f; t < 2.f; t += kDt) {
        body->transform().SetPosition(body->transform().position() + Vector3(0.f, 0.f, 3.f * kDt));
        clients.Step(kDt);
    }
    // 2 s / 0.4 s makes 5; the margin of 1 allows for where the timer stands when the walk starts
    // and ends.
    EXPECT_NEAR(footsteps.StepsPlayed(), 5, 1) << "one step every 0.4 s";
}

TEST_F(ThirdPerson, LocalWeaponModelIsHiddenUntilDeath) {
    Attach(true);
    auto& models = Part<PawnWeaponModels>();
    // The local player's model is created all the same, only inactive, so death merely has to show
    // it.
    models.ChangeWeaponModel(WeaponId::Shotgun);
    GameObject* model = models.currentWeaponModel();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->activeSelf());
    models.OnKilled();
    EXPECT_TRUE(model->activeSelf());
}

TEST_F(ThirdPerson, MuzzleFlashShowsForTheFrameOfTheShot) {
    // The weapon travels as a byte in the owner's properties, so the model is there straight after
    // the attach.
    Attach(false, {{"w", static_cast<std::uint8_t>(WeaponId::Carbine)}});
    auto& models = Part<PawnWeaponModels>();
    engine::Renderer* flash = models.muzzleFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->transform().IsChildOf(models.currentWeaponModel()->transform()));
    clients.Step(kDt);
    EXPECT_FALSE(models.IsFlashShown());
    models.PlayFX();
    EXPECT_TRUE(models.IsFlashShown());
    EXPECT_TRUE(flash->gameObject().activeInHierarchy());
    // PlayFX shows the flash at once and the next frame takes it away again, without a second
    // call.
    clients.Step(kDt);
    EXPECT_FALSE(models.IsFlashShown());
}

TEST_F(ThirdPerson, AReusedBodyDoesNotKeepTheLastLifesWeapon) {
    Attach(false, {{"w", static_cast<std::uint8_t>(WeaponId::Sniper)}});
    ASSERT_NE(Part<PawnWeaponModels>().currentWeaponModel(), nullptr);
    Detach();
    // Attached without properties: a model left from the sniper's life would show up here.
    Attach(false);
    EXPECT_EQ(Part<PawnWeaponModels>().currentWeaponModel(), nullptr) << "an owner without \"w\" shows no weapon";
}

TEST_F(ThirdPerson, WeaponModelSitsInTheRightHandAfterItsConfiguration) {
    Attach(false, {{"w", static_cast<std::uint8_t>(WeaponId::Shotgun)}});
    GameObject* model = Part<PawnWeaponModels>().currentWeaponModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "tpw_Shotgun");
    EXPECT_EQ(model->transform().parent()->gameObject().name(), "WeaponHolder");
    EXPECT_EQ(model->transform().parent()->parent()->gameObject().name(), "RightHand");
    // The expected position comes from the weapon's own configuration, so tuning that does not
    // break the test.
    const auto config = TPWeaponConfig::Find(WeaponId::Shotgun);
    EXPECT_EQ(model->transform().localPosition(), config->localPosition);
}

}  // namespace
TEST_F(ThirdPerson, TheWeaponInHandPointsWhereThePawnAimsFromItsFirstFrame) {
    Attach(false, {{"w", static_cast<std::uint8_t>(WeaponId::CQ16)}});
    // Turned after the attach, so the weapon has to follow the body and not the direction it had
    // at first.
    body->transform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
    clients.Run(20, kDt);
    GameObject* model = Part<PawnWeaponModels>().currentWeaponModel();
    ASSERT_NE(model, nullptr);
    EXPECT_LT(Vector3::Angle(model->transform().forward(), body->transform().forward()), 5.f) << "the barrel points ahead";
    EXPECT_LT(Vector3::Angle(model->transform().up(), Vector3::up), 5.f) << "held upright";
    // No pitch has arrived yet: the upper body's target lies level ahead, not above the spine.
    const engine::Transform* target = body->transform().Find("AimTarget");
    // Both objects are found by name, so renaming them in the body template breaks this lookup.
    const engine::Transform* spine = body->transform().Find("Model/Hips/Spine");
    const Vector3 towards = target->position() - spine->position();
    // The margin is wide because the target need not be exactly level with the spine; a target
    // straight above it would be off by about 90 degrees.
    EXPECT_LT(Vector3::Angle(towards, body->transform().forward()), 25.f);
}
