// The springs and the spring-driven first-person weapon, which nothing in the game starts, and the
// camera shake, which nothing starts either.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/pawn/CameraShake.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/FPWeapon.h"
#include "game/character/pawn/PositionSpring.h"
#include "game/character/pawn/RotationSpring.h"
#include "game/foundation/GameLayers.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector3;

namespace {

// Tolerance for positions, in units, and for angles, in degrees.
constexpr float kNear = 0.001f;

class Springs : public ::testing::Test {
protected:
    Springs() { GameSetup::RegisterAll(); }
    test::ClientHarness clients{1};
};

}  // namespace

TEST_F(Springs, AForceMovesAtMostTheMaximumVelocityAndTheStepsPullBackToRest) {
    // The rest state is taken from the transform when the spring is built, so the position has to
    // be set first.
    auto& go = GameObject::Create("Held");
    go.transform().SetLocalPosition({1.f, 2.f, 3.f});
    PositionSpring spring(go.transform(), 0.5f, 0.5f, 1.f);
    EXPECT_EQ(spring.RestState, Vector3(1.f, 2.f, 3.f));

    // The force moves the transform at once, before any Step. It asks for 5 along z but the limit
    // is 1, so z goes from 3 to 4 and not to 8.
    spring.AddForce({0.f, 0.f, 5.f});
    EXPECT_LT(Vector3::Distance(go.transform().localPosition(), {1.f, 2.f, 4.f}), kNear) << "clamped to 1 a move";
    for (int i = 0; i < 100; ++i) spring.Step();
    EXPECT_LT(Vector3::Distance(go.transform().localPosition(), spring.RestState), kNear);
}

TEST_F(Springs, AtRestAStepChangesNothing) {
    auto& go = GameObject::Create("Held");
    RotationSpring spring(go.transform(), 0.5f, 0.5f, 30.f);
    // Compared exactly below: a spring at rest must not drift even by a rounding error.
    spring.Step();
    EXPECT_EQ(spring.Velocity(), Vector3::zero);
    EXPECT_EQ(go.transform().localEulerAngles(), Vector3::zero);
}

TEST_F(Springs, ResetPutsTheTransformAtRestButKeepsStateAndVelocity) {
    auto& go = GameObject::Create("Held");
    go.transform().SetLocalEulerAngles({10.f, 0.f, 0.f});
    RotationSpring spring(go.transform(), 0.5f, 0.5f, 30.f);
    // 10 + 5 = 15 degrees, well below the limit of 30, so nothing is clamped.
    spring.AddForce({5.f, 0.f, 0.f});
    ASSERT_NEAR(go.transform().localEulerAngles().x, 15.f, kNear);
    // Only the transform goes back to 10; the spring itself still holds a state of 15 and a
    // velocity of 5.
    spring.Reset();
    EXPECT_NEAR(go.transform().localEulerAngles().x, 10.f, kNear);
    EXPECT_NEAR(spring.State().x, 15.f, kNear);
    EXPECT_NEAR(spring.Velocity().x, 5.f, kNear);
}

TEST_F(Springs, TheWeaponMakesItsModelOnceUnderTheSwayObjectOnTheWeaponLayer) {
    // The barrel is a child of the template's root, so the layer check below proves that the layer
    // reaches the model's children too.
    engine::Templates::Register("SpringTestGun", [](GameObject& root) {
        auto& barrel = GameObject::Create("Barrel", &root.transform());
        barrel.AddComponent<engine::MeshRenderer>();
    });
    auto& holder = GameObject::Create("Weapon");
    holder.transform().SetLocalPosition({0.2f, -0.2f, 0.5f});
    auto& weapon = holder.AddComponent<FPWeapon>();
    weapon._modelTemplate = "SpringTestGun";

    // Called before there is a model: it must neither fail nor move the holder.
    weapon.PlayShotProceduralAnimation();
    clients.Run(5);
    EXPECT_EQ(holder.transform().localPosition(), Vector3(0.2f, -0.2f, 0.5f)) << "no model, no springs";

    GameObject* model = weapon.InstantiateModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(weapon.InstantiateModel(), model) << "made once";
    engine::Transform* sway = holder.transform().Find("sway xform");
    ASSERT_NE(sway, nullptr);
    EXPECT_EQ(model->transform().parent(), sway);
    EXPECT_EQ(model->transform().localPosition(), Vector3::zero);
    EXPECT_EQ(model->transform().Find("Barrel")->gameObject().layer(), GameLayers::FPWeapons);

    // The kick is measured without a frame in between, so it has to be applied by the call itself.
    weapon.PlayShotProceduralAnimation();
    EXPECT_GT(Vector3::Distance(holder.transform().localPosition(), {0.2f, -0.2f, 0.5f}), 0.5f) << "the shot kicks";
    clients.RunFor(2.f);
    EXPECT_LT(Vector3::Distance(holder.transform().localPosition(), {0.2f, -0.2f, 0.5f}), kNear) << "and settles back";
}

TEST_F(Springs, TheShakeWritesAnOffsetForItsDurationThatTheCameraDoesNotApply) {
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& camera = cameraObject.AddComponent<FPCamera>();
    auto& shake = cameraObject.AddComponent<CameraShake>();
    clients.Step();

    // The shake lasts 0.5 s, so the first step falls inside it and the 0.6 s run below passes its
    // end.
    shake.StartShaking(0.5f);
    clients.Step();
    const float offset = camera.CameraShakeOffset.magnitude();
    EXPECT_GT(offset, 0.f);
    EXPECT_LE(offset, shake.shakeAmount + kNear);
    // The offset is not zero at this point, yet the camera has not moved: it is written but not
    // applied.
    EXPECT_EQ(cameraObject.transform().position(), Vector3::zero);
    clients.RunFor(0.6f);
    // The duration is counted down in the field itself and must stop at exactly 0, not below it.
    EXPECT_EQ(shake.shakeDuration, 0.f);
    EXPECT_EQ(camera.CameraShakeOffset, Vector3::zero);
}
