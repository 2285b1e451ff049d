#pragma once
#include "game/character/pawn/PawnComponent.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// The weapon a pawn shows to the other players in its hand. Until the third-person models exist a pawn
// shows no weapon, so there is nothing to change, flash or sound.
class PawnWeaponModels final : public PawnComponent {
public:
    void ChangeWeaponModel(WeaponId) {}
    void PlayShotSound() {}
    void PlayFX() {}
    void OnKilled() {}
};

}  // namespace torvex
