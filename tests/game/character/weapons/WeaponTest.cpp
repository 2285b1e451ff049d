/*
 * Covers three parts of the weapon base: damage falling with distance, the ammunition text, and
 * the decision to shoot automatically. For the last, an AutoFire probe looks along the centre of
 * the main camera once a step and remembers the hitbox and its distance; the weapon then weighs
 * that memory against its range, the target and its shot delay. Since the weapon reads what the
 * probe last saw, a test must step the scene after moving a target or the answer is about the old
 * position.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/character/weapons/AutoFire.h"
#include "game/character/weapons/Hitscan.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/foundation/GameLayers.h"
#include "tests/game/character/weapons/WeaponFakes.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector3;

namespace {

TEST(Weapon, DamageDropsOffLinearlyAndRoundsHalvesToEven) {
    struct Case {
        float distance, start, end;
        int minDamage, maxDamage, expected;
    };
    // Damage falls from the maximum at start to the minimum at end and stays level outside. 8 in
    // 0..10 with 30..100 gives 100 - 0.8 x 70 = 44.
    const Case cases[] = {
        {3.f, 3.f, 10.f, 0, 100, 100},    // at the start: the lerp gives the full damage
        {2.9f, 3.f, 10.f, 0, 100, 100},
        {6.5f, 3.f, 10.f, 0, 100, 50},
        {10.f, 3.f, 10.f, 0, 100, 0},
        {10.5f, 3.f, 10.f, 0, 100, 0},
        {4.75f, 3.f, 10.f, 0, 100, 75},
        {5.f, 0.f, 10.f, 0, 5, 2},        // 2.5 goes down to the even 2
        {7.f, 0.f, 10.f, 0, 5, 2},        // 1.5 goes up to the even 2
        {5.f, 5.f, 5.f, 10, 20, 20},      // equal ends divide nothing by zero
        {8.f, 0.f, 10.f, 30, 100, 44},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Weapon::DamageDropOff(c.distance, c.start, c.end, c.minDamage, c.maxDamage), c.expected)
            << c.distance << " in [" << c.start << ", " << c.end << "]";
}

TEST(Weapon, AmmunitionTextShowsClipAndReserve) { EXPECT_EQ(Weapon::BulletsToString(6, 30), "6/30"); }

// The main camera at the origin looking along +z, and a target straight ahead at a chosen distance
// from the probe ray's start.
class AutoFireProbe : public ::testing::Test {
protected:
    // The layers are registered before any target is put on Enemies, and the camera gets its tag
    // before the probe is made, as the probe aims through the main camera.
    void SetUp() override {
        GameLayers::Register();
        auto& cameraObject = GameObject::Create("Camera");
        cameraObject.SetTag("MainCamera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        // Targets are placed relative to the start of the ray, which need not be the camera's own
        // position, so that the distances in the tests are the ones the probe measures.
        rayStart = camera.ViewportPointToRay({0.5f, 0.5f, 0.f}).origin.z;
        probe = &GameObject::Create("Probe").AddComponent<AutoFire>();

        WeaponParams params;
        params.bullets = 30;
        params.range = 10;
        weapon = std::make_unique<HitscanWeapon>(params, owner, std::make_shared<Hitscan>(false), owner, 1, false);
    }

    test::TargetBox& PlaceTarget(float distance) {
        auto& go = GameObject::Create("Target");
        go.SetLayer(GameLayers::Enemies);
        go.transform().SetPosition({0.f, 0.f, rayStart + distance + 0.5f});   // front face at the distance
        go.AddComponent<engine::BoxCollider>();
        return go.AddComponent<test::TargetBox>();
    }

    test::ClientHarness clients{1};
    // Members are destroyed in reverse order, so the weapon declared last goes before the owner
    // that was handed to it.
    test::FakeWeaponOwner owner;
    float rayStart = 0.f;
    AutoFire* probe = nullptr;
    std::unique_ptr<HitscanWeapon> weapon;
};

TEST_F(AutoFireProbe, ATargetInRangeIsShotAndOneTooFarReportsTheWholeMetresMissing) {
    auto& target = PlaceTarget(8.f);
    clients.Step();
    int tooFar = 0;
    EXPECT_EQ(probe->CurrentHitbox(), &target);
    EXPECT_NEAR(probe->Distance(), 8.f, 1e-3f);
    EXPECT_TRUE(weapon->ShouldAutoShoot(*probe, 1.f, Team::Alpha, tooFar));
    // -1 means that no target was refused for distance.
    EXPECT_EQ(tooFar, -1);

    // 12.2 m against a range of 10 leaves 2.2 m missing, reported as 3: rounded up, so walking
    // that far is enough.
    target.gameObject().transform().SetPosition({0.f, 0.f, rayStart + 12.2f + 0.5f});
    clients.Step();
    EXPECT_FALSE(weapon->ShouldAutoShoot(*probe, 1.f, Team::Alpha, tooFar));
    EXPECT_EQ(tooFar, 3);
}

TEST_F(AutoFireProbe, ATargetThatCannotBeDamagedHasNoDistanceAndThatDistanceDoesNotOverflow) {
    auto& target = PlaceTarget(5.f);
    target.damageable = false;
    clients.Step();
    EXPECT_EQ(probe->CurrentHitbox(), &target) << "kept whatever it is";
    EXPECT_EQ(probe->Distance(), std::numeric_limits<float>::max());
    int tooFar = 0;
    EXPECT_FALSE(weapon->ShouldAutoShoot(*probe, 1.f, Team::Alpha, tooFar));
    // A target that can't be damaged is no target at all, so it isn't reported as too far either.
    EXPECT_EQ(tooFar, -1);

    // No step follows, so the probe still holds the largest float as its distance. The missing
    // metres don't fit an int and are capped at its maximum.
    target.damageable = true;   // becomes damageable before the probe looks again
    EXPECT_FALSE(weapon->ShouldAutoShoot(*probe, 1.f, Team::Alpha, tooFar));
    EXPECT_EQ(tooFar, std::numeric_limits<int>::max());
}

TEST_F(AutoFireProbe, ResettingOrDisablingForgetsTheTarget) {
    PlaceTarget(5.f);
    clients.Step();
    ASSERT_NE(probe->CurrentHitbox(), nullptr);
    probe->ResetAiming();
    EXPECT_EQ(probe->CurrentHitbox(), nullptr);
    int tooFar = 0;
    EXPECT_FALSE(weapon->ShouldAutoShoot(*probe, 1.f, Team::Alpha, tooFar));

    // A reset only clears the memory: the next step finds the same target again.
    clients.Step();
    ASSERT_NE(probe->CurrentHitbox(), nullptr);
    // Disabling clears the target at once, without waiting for a step.
    probe->SetEnabled(false);
    EXPECT_EQ(probe->CurrentHitbox(), nullptr);
}

TEST_F(AutoFireProbe, NoAutomaticShotBeforeTheDelayAfterTheLastShot) {
    PlaceTarget(5.f);
    clients.Step();
    // The next shot is allowed from 2.0 + 0.5 = 2.5 s. 2.4 is too early and exactly 2.5 is enough,
    // so the bound is inclusive.
    weapon->LastShotTime = 2.f;
    weapon->MinDelay = 0.5f;
    int tooFar = 0;
    EXPECT_FALSE(weapon->ShouldAutoShoot(*probe, 2.4f, Team::Alpha, tooFar));
    EXPECT_TRUE(weapon->ShouldAutoShoot(*probe, 2.5f, Team::Alpha, tooFar));
}

}  // namespace
