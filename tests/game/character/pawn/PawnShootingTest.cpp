/*
 * Drives a pawn's shooting with button presses and stepped frames, then checks what came out:
 * shots, clicks, grenades, weapon switches, ammunition texts and shared flags. A test builds a
 * ShootingRig, gives it weapons with Arm, and then acts through Hold, Press and the stepping of
 * rig.clients, because outcomes such as shots need frames to run. Results are read from the rig's
 * counters and lists, from the pawn's own values and from the static LocalPlayerState. Timing
 * checks use the engine's clock and allow for rounding to whole frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/foundation/GameLayers.h"
#include "tests/game/character/pawn/ShootingRig.h"
#include "tests/game/character/weapons/WeaponFakes.h"

using namespace torvex;
using engine::Vector3;
using test::ShootingRig;

namespace {

const std::vector<WeaponId> kLoadout{WeaponId::CQ16, WeaponId::Sniper, WeaponId::Knife};

// Whether the frame just stepped started the dry click.
bool DryClickStarted() {
    // The list covers a single frame, so a caller that steps twice between two calls misses a
    // click started in the first of them. Entries without a clip are passed over before the path
    // is compared.
    for (const auto& s : engine::Engine::Current().Service<engine::NullAudioBackend>().startedThisFrame())
        if (s.clip && s.clip->path() == PawnShooting::kDryFireClip) return true;
    return false;
}

int Clip(const PawnShooting& shooting) { return shooting.CurrentWeapon()->Ammo(); }

// A damageable target under the crosshair, `distance` units ahead of the camera.
void PlaceTarget(float distance) {
    auto& target = engine::GameObject::Create("Target");
    target.SetLayer(GameLayers::Enemies);
    target.transform().SetPosition(Vector3(0.f, 0.f, distance));
    target.AddComponent<engine::BoxCollider>().SetSize(Vector3(2.f, 2.f, 0.5f));
    target.AddComponent<test::TargetBox>();
}

}  // namespace

TEST(PawnShooting, Fire2WithoutGrenadesTakesTheFramesActionSoNoShotLeaves) {
    ShootingRig rig;
    rig.Arm(kLoadout);
    // Press runs a frame by itself, so the held trigger and the grenade button meet in that same
    // frame. The rig was given no grenades, yet the refused throw still uses up the frame's
    // action: no shot leaves and the clip stays at 2.
    rig.Hold(PawnShooting::kFireButton, true);
    rig.Press(PawnShooting::kThrowGrenadeButton);
    EXPECT_EQ(rig.shots, 0);
    EXPECT_EQ(Clip(*rig.shooting), 2);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Grenade>().empty());
    rig.clients.Step();
    EXPECT_EQ(rig.shots, 1) << "the next frame fires with the button still held";
}

// The rifle's clip and reserve (2 + 10) run out with the trigger held, then only clicks follow.
TEST(PawnShooting, DryClicksAtMostEveryHalfSecondWithTheTriggerHeldAndNeverWithTheKnife) {
    ShootingRig rig;
    rig.Arm(kLoadout);
    float lastShot = 0.f;
    PawnShooting::LocalPlayerShot->Add(&lastShot, [&] { lastShot = engine::Time::time(); });
    std::vector<float> clicks;
    rig.Hold(PawnShooting::kFireButton, true);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        rig.clients.Step();
        if (DryClickStarted()) clicks.push_back(engine::Time::time());
    }
    // The clip of 2 and the reserve of 10 give 12 shots, so the weapon must have reloaded by
    // itself while the trigger stayed down.
    EXPECT_EQ(rig.shots, 12);
    EXPECT_FALSE(*LocalPlayerState::AmmoAvailable);
    ASSERT_GE(clicks.size(), 4u);
    // A click comes once more than half a second has passed, so the gap is above 0.5 and, with
    // frame rounding, under 0.5 plus two frames. The first click keeps the same distance from the
    // last shot as later clicks keep from each other.
    EXPECT_GT(clicks[0] - lastShot, 0.5f);
    EXPECT_LT(clicks[0] - lastShot, 0.5f + 2 * test::kFrame);
    for (std::size_t i = 1; i < clicks.size(); ++i) {
        EXPECT_GT(clicks[i] - clicks[i - 1], 0.5f);
        EXPECT_LT(clicks[i] - clicks[i - 1], 0.5f + 2 * test::kFrame);
    }

    rig.Hold(PawnShooting::kFireButton, false);
    rig.Press(PawnShooting::kChangeWeaponButton);
    rig.Press(PawnShooting::kChangeWeaponButton);
    ASSERT_EQ(rig.shooting->CurrentWeaponId(), WeaponId::Knife);
    const int shotsBefore = rig.shots;
    rig.Hold(PawnShooting::kFireButton, true);
    for (int frame = 0; frame < 3 * 60; ++frame) {
        rig.clients.Step();
        EXPECT_FALSE(DryClickStarted()) << "the knife never clicks, even while its swing refuses a stab";
    }
    EXPECT_GT(rig.shots, shotsBefore);
}

// A damageable target 10 units ahead under the crosshair, within both weapons' range.
TEST(PawnShooting, OnlyAWeaponWithoutScopeFiresByItselfAtATargetUnderTheCrosshair) {
    struct Case {
        WeaponId weapon;
        bool firesByItself;
    };
    // Each case gets its own rig and target, so neither shots nor flags carry over. No button is
    // held during the 30 frames, so a shot can come only from automatic fire; for the sniper none
    // leaves and the manual shooting flag is on instead.
    for (const Case c : {Case{WeaponId::CQ16, true}, Case{WeaponId::Sniper, false}}) {
        SCOPED_TRACE(std::string(WeaponIdName(c.weapon)));
        ShootingRig rig;
        PlaceTarget(10.f);
        rig.Arm({c.weapon, WeaponId::Knife});
        rig.clients.Run(30);
        EXPECT_EQ(rig.shots > 0, c.firesByItself);
        EXPECT_EQ(rig.shooting->_manualShootingEnabled->Value(), !c.firesByItself);
        EXPECT_FALSE(rig.shooting->_targetTooFar->Value());
    }
}

TEST(PawnShooting, AFarTargetUnderTheCrosshairIsReportedTooFarAndNotFiredAt) {
    ShootingRig rig;
    PlaceTarget(60.f);   // the rifle reaches 50
    rig.Arm(kLoadout);
    rig.clients.Run(5);
    EXPECT_EQ(rig.shots, 0);
    EXPECT_TRUE(rig.shooting->_targetTooFar->Value());
}

TEST(PawnShooting, GrenadeReadinessRisesLinearlyOverTwentyFiveSecondsAndASecondThrowDoesNothing) {
    ShootingRig rig;
    rig.shooting->SetHasGrenades(true);
    rig.Arm(kLoadout);
    EXPECT_FLOAT_EQ(rig.shooting->_grenadeThrowReadiness01->Value(), 1.f);

    rig.Press(PawnShooting::kThrowGrenadeButton);
    const float thrownAt = engine::Time::time();
    rig.clients.RunFor(PawnShooting::kThrowWindUp + 2 * test::kFrame);
    const auto grenades = engine::Object::FindObjectsOfType<Grenade>();
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_EQ(grenades[0]->OwnerId(), ShootingRig::kOwnerId);
    EXPECT_EQ(grenades[0]->OwnerTeam(), Team::Alpha) << "a pawn without identity throws for Alpha";
    EXPECT_LT(Vector3::Distance(grenades[0]->ThrowDirection(), Vector3::forward), 1e-4f);
    EXPECT_GT(Vector3::Dot(grenades[0]->transform().position(), Vector3::forward), 0.f) << "it flies from the eyes along the throw";

    for (int second = 1; second <= 24; ++second) {
        // Runs to a point counted from the throw instead of adding one second each time, so frame
        // rounding does not pile up. The expected value uses the actual clock: 12 s after the
        // throw it is 12 / 25 = 0.48.
        rig.clients.RunFor(thrownAt + static_cast<float>(second) - engine::Time::time());
        const float expected = (engine::Time::time() - thrownAt) / PawnShooting::GrenadeDelay;
        EXPECT_NEAR(rig.shooting->_grenadeThrowReadiness01->Value(), expected, 1e-3f) << second << " s after";
        // About halfway through the cooldown a second press is made, and the extra second gives a
        // wrongly accepted throw time to appear. The later checks still expect the line that began
        // at the first throw, so a refused press must not restart the cooldown.
        if (second == 12) {
            rig.Press(PawnShooting::kThrowGrenadeButton);
            rig.clients.RunFor(1.f);
        }
    }
    EXPECT_EQ(engine::Object::FindObjectsOfType<Grenade>().size(), 1u) << "the cooldown refused the second throw";
    // From about 24 s this passes the 25 s mark, where readiness stops at 1 and a new throw is
    // accepted.
    rig.clients.RunFor(1.5f);
    EXPECT_FLOAT_EQ(rig.shooting->_grenadeThrowReadiness01->Value(), 1.f);
    rig.Press(PawnShooting::kThrowGrenadeButton);
    rig.clients.RunFor(PawnShooting::kThrowWindUp + 2 * test::kFrame);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Grenade>().size(), 2u) << "ready again after 25 s";
}

TEST(PawnShooting, CyclingWrapsFromTheLastWeaponToTheFirstAndLeavesTheScope) {
    ShootingRig rig;
    rig.Arm(kLoadout);
    EXPECT_TRUE(rig.changeWeaponButton->activeSelf());
    rig.Press(PawnShooting::kChangeWeaponButton);
    rig.clients.RunFor(0.5f);
    rig.Press(PawnShooting::kScopeButton);
    // Sniping is kept in two places, the static flag and the pawn's own value; both must change
    // together, along with the camera's field of view.
    EXPECT_TRUE(*LocalPlayerState::IsSniping);
    EXPECT_TRUE(rig.shooting->_isSniping->Value());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 20.f);

    rig.Press(PawnShooting::kChangeWeaponButton);
    EXPECT_FALSE(*LocalPlayerState::IsSniping);
    EXPECT_FALSE(rig.shooting->_isSniping->Value());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, FPCamera::kDefaultFieldOfView);
    rig.Press(PawnShooting::kChangeWeaponButton);
    // The first entry comes from Arm itself; the three presses add the others, the last one
    // wrapping from the knife back to the rifle.
    EXPECT_EQ(rig.switched, (std::vector<WeaponId>{WeaponId::CQ16, WeaponId::Sniper, WeaponId::Knife, WeaponId::CQ16}));
    EXPECT_EQ(rig.switcher->CurrentWeapon()->weaponId(), WeaponId::CQ16);

    rig.Press(PawnShooting::kScopeButton);
    EXPECT_FALSE(*LocalPlayerState::IsSniping) << "the rifle has no scope";
}

TEST(PawnShooting, WithOneWeaponTheCycleButtonHidesAndChangeWeaponDoesNothing) {
    ShootingRig rig;
    rig.Arm({WeaponId::Knife});
    EXPECT_FALSE(rig.changeWeaponButton->activeSelf());
    rig.Press(PawnShooting::kChangeWeaponButton);
    EXPECT_EQ(rig.switched, std::vector<WeaponId>{WeaponId::Knife});
}

// The rifle's model has no fire clip, so only the shooting's own rule can keep a reload from starting
// in the frame of a shot.
TEST(PawnShooting, ReloadInTheFrameOfAShotDoesNotReloadButAnEmptyClipReloadsByItself) {
    ShootingRig rig;
    rig.Arm(kLoadout);
    // The shot and the reload press fall in the same frame: the clip goes from 2 to 1 and the
    // reload is refused.
    rig.Hold(PawnShooting::kFireButton, true);
    rig.Press(PawnShooting::kReloadButton);
    rig.Hold(PawnShooting::kFireButton, false);
    EXPECT_EQ(rig.shots, 1);
    EXPECT_FALSE(rig.ModelInHand().IsReloading());
    EXPECT_TRUE(rig.reloadButton->activeSelf()) << "a clip that is not full can be reloaded";

    rig.Press(PawnShooting::kReloadButton);
    EXPECT_TRUE(rig.ModelInHand().IsReloading()) << "without a shot the same press reloads";
    rig.clients.RunFor(0.5f);
    EXPECT_EQ(Clip(*rig.shooting), 2);
    EXPECT_FALSE(rig.reloadButton->activeSelf()) << "hidden again with a full clip";

    rig.Hold(PawnShooting::kFireButton, true);
    rig.clients.Step();
    rig.clients.Step();
    rig.Hold(PawnShooting::kFireButton, false);
    EXPECT_EQ(Clip(*rig.shooting), 0);
    rig.clients.Step();
    EXPECT_TRUE(rig.ModelInHand().IsReloading()) << "the empty clip reloads without a press";
    rig.clients.RunFor(0.5f);
    EXPECT_EQ(Clip(*rig.shooting), 2);
    // The reserve starts at 10; the first reload adds 1 round to a clip of 1 and the second adds 2
    // to an empty clip, leaving 10 - 1 - 2 = 7.
    EXPECT_EQ(static_cast<HitscanWeapon*>(rig.shooting->CurrentWeapon())->BulletsAvailableForReload(), 7);
}

TEST(PawnShooting, TheAmmunitionTextFollowsTheClipTheWeaponInHandAndAmmoPacks) {
    ShootingRig rig;
    rig.Arm(kLoadout);
    rig.Hold(PawnShooting::kFireButton, true);
    rig.clients.Step();
    rig.Hold(PawnShooting::kFireButton, false);
    rig.clients.Run(5);
    rig.Press(PawnShooting::kChangeWeaponButton);
    rig.Press(PawnShooting::kChangeWeaponButton);
    rig.Press(PawnShooting::kChangeWeaponButton);
    ASSERT_TRUE(rig.shooting->CanTakeAmmo());
    // The rifle is back in hand with 1 of 2 rounds loaded, so there is room for ammunition; the
    // pack brings it to 2/10 and CanTakeAmmo turns false.
    rig.shooting->OnAmmoPackTaken();
    rig.clients.Run(5);
    EXPECT_FALSE(rig.shooting->CanTakeAmmo());
    // Once per change: weapon in hand, shot, three cycles, the pack.
    EXPECT_EQ(rig.ammoTexts, (std::vector<std::string>{"2/10", "1/10", "2/10", "", "1/10", "2/10"}));
}

TEST(PawnShooting, DisablingLeavesTheScopeAndSwitchesTheSharedFlagsOff) {
    ShootingRig rig;
    rig.Arm({WeaponId::Sniper, WeaponId::Knife});
    rig.clients.RunFor(0.5f);
    rig.Press(PawnShooting::kScopeButton);
    ASSERT_TRUE(rig.shooting->_isSniping->Value());
    // Disabling has to undo the scope as well as switch shooting off, otherwise the narrowed view
    // would stay. Enabling later restores the shooting flag without arming again.
    rig.shooting->Disable();
    EXPECT_FALSE(rig.shooting->_isShootingEnabled->Value());
    EXPECT_FALSE(rig.shooting->_isSniping->Value());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, FPCamera::kDefaultFieldOfView);
    rig.shooting->Enable();
    EXPECT_TRUE(rig.shooting->_isShootingEnabled->Value());
    EXPECT_TRUE(rig.shooting->isActiveAndEnabled());
}

// The warm-up pawn, or a pawn that leaves the match alive: its body goes back to the pool without a
// death, after the life's identity was taken away.
TEST(PawnShooting, ALiveBodyPutBackInThePoolSwitchesTheSharedFlagsOff) {
    ShootingRig rig;
    // A target beyond the rifle's reach turns the too-far flag on, so that its clearing at the end
    // can be seen.
    PlaceTarget(60.f);
    rig.Arm(kLoadout);
    rig.clients.Run(5);
    ASSERT_TRUE(rig.shooting->_isShootingEnabled->Value());
    ASSERT_TRUE(rig.shooting->_targetTooFar->Value());
    // Detaching comes before the deactivation, so the flags have to be cleared even though the
    // body has lost its identity by then.
    PawnComponent::DetachBody(*rig.body);
    rig.body->SetActive(false);
    EXPECT_FALSE(rig.shooting->_isShootingEnabled->Value());
    EXPECT_FALSE(rig.shooting->_targetTooFar->Value());
}
