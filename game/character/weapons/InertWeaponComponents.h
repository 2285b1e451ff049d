#pragma once
// Weapon components and records that scenes and data may carry but that nothing creates, reads or
// calls: they hold their editor values and do nothing.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class TPWeapon final : public engine::Behaviour {
public:
    WeaponId _weaponId = WeaponId::CQ16;
    std::string _model;   // template name
    bool _isPistol = false;
};

class TpsRocketModel final : public engine::Behaviour {};
class RpgWeapon final : public engine::Behaviour {};
class WeaponPickup final : public engine::Behaviour {};

struct WeaponSoundMapping {
    WeaponId weaponId = WeaponId::CQ16;
    engine::AssetRef<engine::AudioClip> shotSound;
};

}  // namespace torvex
