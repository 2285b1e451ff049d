/*
 * InstantiateModel builds the chain of this object, the sway child and the model, and creates the
 * springs along with it. Other calls only add forces to the springs; FixedUpdate steps them, so
 * motion advances at the physics rate.
 */
#include "game/character/pawn/FPWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "game/character/pawn/PositionSpring.h"
#include "game/character/pawn/RotationSpring.h"
#include "game/foundation/GameLayers.h"

namespace torvex {

using engine::Quaternion;
using engine::Vector3;

FPWeapon::FPWeapon() = default;
// Defined here, where the spring types are complete, because the header only declares them and
// unique_ptr needs the full type to delete.
FPWeapon::~FPWeapon() = default;

engine::GameObject* FPWeapon::InstantiateModel() {
    if (mModel) return mModel.get();
    // Sway has a transform of its own, so its rotation adds to the recoil rotation instead of two
    // springs driving the same one.
    auto& sway = engine::GameObject::Create("sway xform", &transform());
    sway.transform().SetLocalPosition(Vector3::zero);
    sway.transform().SetLocalRotation(Quaternion::identity);
    sway.transform().SetLocalScale(Vector3::one);
    mSwayTransformParent = &sway;

    mRotationSpring = std::make_unique<RotationSpring>(transform(), 0.5f, 0.5f, 30.f);
    mPositionSpring = std::make_unique<PositionSpring>(transform(), 0.5f, 0.5f, 1.f);
    mSwaySpring = std::make_unique<RotationSpring>(sway.transform(), 0.2f, 0.2f, 100.f);

    auto& model = engine::Instantiate(_modelTemplate, Vector3::zero, Quaternion::identity, &sway.transform());
    model.transform().SetLocalPosition(Vector3::zero);
    model.transform().SetLocalRotation(Quaternion::identity);
    model.transform().SetLocalScale(Vector3::one);
    // The search includes inactive children, so parts that are switched on later are already on
    // the weapon layer.
    for (engine::Renderer* renderer : model.GetComponentsInChildren<engine::Renderer>(true))
        renderer->gameObject().SetLayer(GameLayers::FPWeapons);
    mModel = &model;

    mPositionSpring->Reset();
    mRotationSpring->Reset();
    mSwaySpring->Reset();
    return &model;
}

void FPWeapon::UpdateSway(const Vector3& force) {
    // Before the model is made there is no spring, and the force is dropped, not saved up.
    if (mSwaySpring) mSwaySpring->AddForce(force);
}

void FPWeapon::PlayShotProceduralAnimation() {
    if (mPositionSpring) mPositionSpring->AddForce(_recoilPositionForce);
    if (mRotationSpring) mRotationSpring->AddForce(_recoilRotationForce);
}

void FPWeapon::FixedUpdate() {
    // The model handle is set after the three springs are created, so a live model means they can
    // be used without a check.
    if (!mModel) return;
    mPositionSpring->Step();
    mRotationSpring->Step();
    mSwaySpring->Step();
}

}  // namespace torvex
