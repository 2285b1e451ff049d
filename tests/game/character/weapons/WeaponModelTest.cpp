/*
 * Drives a first-person WeaponModel through recoil, rocket display and reloading, and checks the
 * pose it takes. Shots and finished reloads reach the model through PawnShooting's static events,
 * while StartReloading and StopReloading are called directly. A shot changes the pose at once;
 * every glide needs frames, so the tests step the harness between checks.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/WeaponModel.h"
#include "game/foundation/GameLayers.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kDt = 1.f / 60.f;
const Vector3 kRest{0.2f, -0.2f, 0.5f};
const Vector3 kKick{0.f, 0.02f, -0.08f};
const Vector3 kKickTurn{-6.f, 0.f, 0.f};

// Make fills the model while its object is inactive, so it wakes with the rest position and all
// offsets already set. The pointers to emitter and rocket stay null unless Make was asked for
// them.
class WeaponModelTest : public ::testing::Test {
protected:
    // A model resting at kRest with the recoil and reload poses set, optionally with an emitter and a rocket.
    WeaponModel& Make(bool withEmitter, bool withRocket) {
        auto& go = GameObject::Create("Rifle");
        go.SetActive(false);
        go.transform().SetLocalPosition(kRest);
        auto& child = GameObject::Create("Barrel", &go.transform());
        if (withEmitter) particles = &child.AddComponent<engine::ParticleSystem>();
        auto& model = go.AddComponent<WeaponModel>();
        model._shotPositionOffset = kKick;
        model._shotRotationOffset = kKickTurn;
        model._reloadingPositionOffset = Vector3(0.f, -0.3f, 0.f);
        model._reloadingRotationOffset = Vector3(30.f, 0.f, 0.f);
        if (withRocket) {
            rocket = &GameObject::Create("Rocket", &go.transform());
            model._rocketModel = rocket;
        }
        go.SetActive(true);
        return model;
    }
    static void Shot() { PawnShooting::LocalPlayerShot->Raise(); }

    test::ClientHarness clients{1};
    engine::ParticleSystem* particles = nullptr;
    GameObject* rocket = nullptr;
};

TEST_F(WeaponModelTest, EachShotJumpsToTheFullRecoilPoseAndGlidesBack) {
    WeaponModel& model = Make(false, false);
    // Make never sets a layer, so the model must have put itself on this one.
    EXPECT_EQ(model.gameObject().layer(), GameLayers::FPWeapons);
    Shot();
    EXPECT_EQ(model.transform().localPosition(), kRest + kKick) << "a model without emitter or rocket still recoils";
    EXPECT_LT(Quaternion::Angle(model.transform().localRotation(), Quaternion::Euler(kKickTurn)), 0.01f);
    // Three frames are 0.05 s: long enough to leave the full pose, too short to reach rest.
    clients.Run(3, kDt);
    const float partWay = (model.transform().localPosition() - kRest).magnitude();
    EXPECT_LT(partWay, kKick.magnitude());
    EXPECT_GT(partWay, 0.f);
    Shot();   // a second shot restarts from the full pose, not from where the glide was
    // Adding the kick to the current position instead would overshoot the full pose, which the
    // exact comparison would catch.
    EXPECT_EQ(model.transform().localPosition(), kRest + kKick);
    clients.RunFor(2.f, kDt);
    EXPECT_LT((model.transform().localPosition() - kRest).magnitude(), 1e-3f);
}

TEST_F(WeaponModelTest, ShotsEmitAParticleAndFireTheRocketWhichAFinishedReloadShowsAgain) {
    WeaponModel& model = Make(true, true);
    EXPECT_TRUE(rocket->activeSelf());
    Shot();
    // The second shot finds the rocket already hidden and must still emit its particle.
    Shot();
    EXPECT_EQ(particles->particleCount(), 2);
    EXPECT_FALSE(rocket->activeSelf());
    PawnShooting::LocalPlayerReload->Raise();
    EXPECT_TRUE(rocket->activeSelf());
    // The predicate decides by weapon id whether the model shows. Make leaves the id at its
    // default, which this predicate rejects.
    model.SetActive([](WeaponId id) { return id == WeaponId::Sniper; });
    EXPECT_FALSE(model.gameObject().activeSelf());
    Shot();
    EXPECT_EQ(particles->particleCount(), 2) << "a hidden model hears no shots";
}

TEST_F(WeaponModelTest, ReloadGlidesThereAndBackAndStopWithoutStartChangesNothing) {
    WeaponModel& model = Make(false, false);
    model.StopReloading();
    EXPECT_FALSE(model.IsReloading());
    clients.Run(10, kDt);
    EXPECT_EQ(model.transform().localPosition(), kRest);

    model.StartReloading();
    EXPECT_TRUE(model.IsReloading());
    clients.RunFor(2.f, kDt);
    // The offset is added to the rest height: -0.2 - 0.3 = -0.5.
    EXPECT_NEAR(model.transform().localPosition().y, kRest.y - 0.3f, 1e-3f);
    model.StopReloading();
    // IsReloading covers the way back too, so it turns false only after the return glide and not
    // at the call to StopReloading.
    EXPECT_TRUE(model.IsReloading()) << "still on its way back";
    clients.RunFor(2.f, kDt);
    EXPECT_FALSE(model.IsReloading());
    // The bound is wider than the 0.001 used for recoil, so the return may end slightly short of
    // the rest position.
    EXPECT_LT((model.transform().localPosition() - kRest).magnitude(), 0.02f);
}

}  // namespace
