#pragma once
#include <map>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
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
    // Holsters the model in hand and draws the one of `id` (none when the holder has no such model),
    // with its ready clip even when it was the one in hand.
    void SelectWeapon(WeaponId id);
    void Hide();
    void Show();
    bool TryPlayThrowAnimation();
    // Maps every view model among the holder's descendants, inactive ones included; once.
    void EnsureInit();

    void OnLocalWeaponChanged(WeaponId id) { SelectWeapon(id); }
    void OnKilled() { Hide(); }

    // Whether the scene's weapon in hand is reloading; false without a switcher or a weapon in hand.
    static bool IsReloading();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<FpsWeaponModel> mCurrentWeapon;
    std::map<WeaponId, engine::Handle<FpsWeaponModel>> mWeapons;
    bool mInitialized = false;

    // The scene's switcher, found by type on first use.
    static inline engine::PerClient<engine::Handle<WeaponSwitching>> sSceneInstance;
};

}  // namespace torvex
