/*
 * Moves a first-person weapon by code, blending its local pose toward a target pose in every
 * Update. Awake records the rest pose, from which the recoil and reload poses are derived as
 * offsets. A shot changes the current pose and leaves the target alone, while reloading changes
 * the target, so the same glide serves both. Shots and finished reloads arrive through the local
 * player's events, subscribed only while the model is enabled.
 */
#include "game/character/weapons/WeaponModel.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/foundation/GameLayers.h"
#include "game/foundation/LayerUtils.h"

namespace torvex {

void WeaponModel::Awake() {
    LayerUtils::SetLayerRecursively(gameObject(), GameLayers::FPWeapons);
    mParticleSystem = engine::Handle<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>());
    mInitialLocalPosition = transform().localPosition();
    mInitialLocalRotation = transform().localRotation();
}

void WeaponModel::OnEnable() {
    mReturningAfterReload = false;
    mReloading = false;
    // A reload cut short by disabling must not carry over, so the flags, the target and the pose
    // all go back to rest.
    SetTargetToInitial();
    ResetPosition();
    if (engine::GameObject* rocket = _rocketModel.get()) rocket->SetActive(true);
    PawnShooting::LocalPlayerShot->Add<&WeaponModel::OnShot>(this);
    PawnShooting::LocalPlayerReload->Add<&WeaponModel::OnReloaded>(this);
}

void WeaponModel::OnDisable() {
    // These removals pair with the additions in OnEnable; without them, enabling again would
    // register the handlers twice.
    PawnShooting::LocalPlayerShot->Remove<&WeaponModel::OnShot>(this);
    PawnShooting::LocalPlayerReload->Remove<&WeaponModel::OnReloaded>(this);
    ResetPosition();
}

void WeaponModel::OnShot() {
    if (engine::ParticleSystem* particles = mParticleSystem.get()) particles->Emit(1);
    if (engine::GameObject* rocket = _rocketModel.get()) rocket->SetActive(false);
    OffsetToRecoilPosition();
}

void WeaponModel::OnReloaded() {
    if (engine::GameObject* rocket = _rocketModel.get()) rocket->SetActive(true);
}

void WeaponModel::OffsetToRecoilPosition() {
    // Only the current pose jumps. The target stays, so Update glides back to rest, or to the
    // reload pose if the shot came during a reload.
    transform().SetLocalPosition(mInitialLocalPosition + _shotPositionOffset);
    transform().SetLocalRotation(mInitialLocalRotation * engine::Quaternion::Euler(_shotRotationOffset));
}

void WeaponModel::StartReloading() {
    mReloading = true;
    mTargetPosition = mInitialLocalPosition + _reloadingPositionOffset;
    mTargetRotation = mInitialLocalRotation * engine::Quaternion::Euler(_reloadingRotationOffset);
}

void WeaponModel::StopReloading() {
    // Without a reload under way nothing may change, or IsReloading would report a return that
    // never began.
    if (!mReloading) return;
    // IsReloading stays true through this flag until Update sees the model back at rest.
    mReturningAfterReload = true;
    mReloading = false;
    SetTargetToInitial();
}

void WeaponModel::SetTargetToInitial() {
    mTargetPosition = mInitialLocalPosition;
    mTargetRotation = mInitialLocalRotation;
}

void WeaponModel::ResetPosition() {
    transform().SetLocalPosition(mInitialLocalPosition);
    transform().SetLocalRotation(mInitialLocalRotation);
}

// An empty function hides the model; the first test keeps it from being called, which would throw.
void WeaponModel::SetActive(const std::function<bool(WeaponId)>& shows) { gameObject().SetActive(shows && shows(_weaponId)); }

void WeaponModel::Update() {
    // At 60 frames per second t is 0.1, so each frame covers a tenth of the remaining way: the
    // move starts fast and slows near the target.
    const float t = kGlideRate * engine::Time::deltaTime();
    engine::Transform& self = transform();
    self.SetLocalPosition(engine::Vector3::Lerp(self.localPosition(), mTargetPosition, t));
    self.SetLocalRotation(engine::Quaternion::Lerp(self.localRotation(), mTargetRotation, t));
    // Such a glide only creeps up on its target, so arrival is judged by closeness. The squared
    // limit 0.0004 means 0.02 units, and the angle must be within its limit as well.
    if (mReturningAfterReload && (self.localPosition() - mTargetPosition).sqrMagnitude() < kArrivedDistanceSq &&
        engine::Quaternion::Angle(self.localRotation(), mTargetRotation) < kArrivedAngle)
        mReturningAfterReload = false;
}

}  // namespace torvex
