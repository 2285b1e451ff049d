/*
 * Swaps the local player's visible weapon model in response to weapon-switch and death events.
 * Awake maps the models and subscribes; each switch then goes through SelectWeapon. Hiding leaves
 * mCurrentWeapon set, so Show can bring the same model back.
 */
#include "game/character/weapons/WeaponSwitching.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/foundation/GameEvents.h"

namespace torvex {

void WeaponSwitching::Awake() {
    EnsureInit();
    PawnShooting::LocalPlayerWeaponSwitched->Add<&WeaponSwitching::OnLocalWeaponChanged>(this);
    GameEvents::LocalPlayerWasKilled->Add<&WeaponSwitching::OnKilled>(this);
}

void WeaponSwitching::OnDestroy() {
    PawnShooting::LocalPlayerWeaponSwitched->Remove<&WeaponSwitching::OnLocalWeaponChanged>(this);
    GameEvents::LocalPlayerWasKilled->Remove<&WeaponSwitching::OnKilled>(this);
}

void WeaponSwitching::EnsureInit() {
    if (mInitialized) return;
    mInitialized = true;
    // A later model of the same weapon replaces an earlier one.
    for (FpsWeaponModel* model : GetComponentsInChildren<FpsWeaponModel>(true)) mWeapons[model->weaponId()] = model;
}

void WeaponSwitching::SelectWeapon(WeaponId id) {
    // Builds the map on demand, so a selection made before Awake still finds its model.
    EnsureInit();
    if (mCurrentWeapon) mCurrentWeapon->Hide();
    const auto found = mWeapons.find(id);
    // The old model is already hidden here, so an unmapped weapon leaves nothing shown and clears
    // the current one.
    mCurrentWeapon = found != mWeapons.end() ? found->second : nullptr;
    if (mCurrentWeapon) mCurrentWeapon->Show(true);
    if (_isCurrentWeaponKnife) _isCurrentWeaponKnife->SetValue(id == WeaponId::Knife);
    // A weapon without a definition leaves the previous sprite in place.
    if (_icon)
        if (const auto params = WeaponParams::Find(id)) _icon->sprite = params->icon;
}

void WeaponSwitching::Hide() {
    if (mCurrentWeapon) mCurrentWeapon->Hide();
}

void WeaponSwitching::Show() {
    if (mCurrentWeapon) mCurrentWeapon->Show(true);
}

bool WeaponSwitching::TryPlayThrowAnimation() { return mCurrentWeapon && mCurrentWeapon->TryPlayThrowGrenade(); }

bool WeaponSwitching::IsReloading() {
    auto& instance = *sSceneInstance;
    // While the handle is empty, each call searches the scene again; once a switcher is found,
    // later calls reuse it.
    if (!instance) instance = FindObjectOfType<WeaponSwitching>();
    const FpsWeaponModel* weapon = instance ? instance->CurrentWeapon() : nullptr;
    return weapon && weapon->IsReloading();
}

}  // namespace torvex
