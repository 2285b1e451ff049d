#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// A first-person weapon that moves itself instead of playing clips: it jumps to a recoil pose at each
// of the local player's shots and glides back, glides to a reload pose and back, shows a rocket while
// loaded and emits one particle per shot. It acts only where a scene holds one.
class WeaponModel final : public engine::Behaviour {
public:
    // Share of the remaining way covered per second of glide.
    static constexpr float kGlideRate = 6.f;
    // Back from the reload pose once this close (squared distance) and within this angle (degrees).
    static constexpr float kArrivedDistanceSq = 0.0004f;
    static constexpr float kArrivedAngle = 2.f;

    WeaponId _weaponId = WeaponId::CQ16;
    engine::Vector3 _shotPositionOffset;
    engine::Vector3 _shotRotationOffset;        // Euler degrees
    engine::Vector3 _reloadingPositionOffset;
    engine::Vector3 _reloadingRotationOffset;   // Euler degrees
    engine::Handle<engine::GameObject> _rocketModel;

    WeaponId weaponId() const { return _weaponId; }
    bool IsReloading() const { return mReloading || mReturningAfterReload; }

    void OnShot();
    void OnReloaded();
    void StartReloading();
    void StopReloading();
    void SetTargetToInitial();
    void ResetPosition();
    void OffsetToRecoilPosition();
    // Shows the model exactly when `shows` holds for its weapon.
    void SetActive(const std::function<bool(WeaponId)>& shows);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool mReturningAfterReload = false;
    bool mReloading = false;
    engine::Vector3 mTargetPosition;
    engine::Quaternion mTargetRotation;
    engine::Handle<engine::ParticleSystem> mParticleSystem;
    engine::Vector3 mInitialLocalPosition;
    engine::Quaternion mInitialLocalRotation;
};

}  // namespace torvex
