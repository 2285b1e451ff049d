#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Asset.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// How a weapon's third-person model sits in a body's hand, and the animator controller the body uses
// while holding it. One file per weapon under assets/TPWeaponConfigs/:
//   { "animationController": "AnimatorControllers/Rifle", "weaponId": "CQ16",
//     "localPosition": [0.02, 0.05, 0.1], "localEulers": [0, 90, 0], "model": "tpw_CQ16",
//     "localScale": [1, 1, 1], "aimTargetCorrectionX": 0, "aimTargetCorrectionY": 2 }
// "weaponId" is required; "model" names an object template; the controller is loaded with the config.
class TPWeaponConfig final : public engine::Asset {
public:
    engine::AssetRef<engine::AnimatorController> animationController;
    WeaponId weaponId = WeaponId::CQ16;
    engine::Vector3 localPosition;
    engine::Vector3 localEulers;
    std::string model;   // template of the weapon model; empty: none
    engine::Vector3 localScale = engine::Vector3::one;
    float aimTargetCorrectionX = 0.f;
    float aimTargetCorrectionY = 0.f;

    // Every config in file order, loaded on first use and kept for the client's life once there is one.
    static const std::vector<engine::AssetRef<TPWeaponConfig>>& GetAll();
    // The first config of the weapon, or null.
    static engine::AssetRef<TPWeaponConfig> Find(WeaponId id);

    // The editor's change notification marks the config; PopChanged reads and clears the mark.
    void OnValidate() { mChanged = true; }
    bool PopChanged();

    void Read(engine::AssetReader& reader) override;

private:
    bool mChanged = false;

    static inline engine::PerClient<std::vector<engine::AssetRef<TPWeaponConfig>>> sAll;
};

}  // namespace torvex
