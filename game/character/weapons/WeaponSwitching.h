#pragma once
#include <map>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/character/weapons/WeaponId.h"
#include "game/foundation/BoolVariable.h"

namespace engine::ui {
class Image;
}

namespace torvex {

class FpsWeaponModel;

// The holder of the local player's first-person view models: shows the model of the weapon the local
// pawn takes in hand and hides it on death or while the pawn may not shoot.
class WeaponSwitching final : public engine::Behaviour {
public:
    engine::AssetRef<BoolVariable> _isCurrentWeaponKnife;
    engine::Handle<engine::ui::Image> _icon;   // may be empty

    FpsWeaponModel* CurrentWeapon() const { return mCurrentWeapon.get(); }
    void SelectWeapon(WeaponId id);
    void Hide();
    void Show();
    bool TryPlayThrowAnimation();
    void EnsureInit();

    // Whether the scene's weapon in hand is reloading; false without a switcher or a weapon in hand.
    static bool IsReloading();

private:
    engine::Handle<FpsWeaponModel> mCurrentWeapon;
};

}  // namespace torvex
