/*
 * Each frame, works out whether the weapon can fire and compares that with the remembered
 * mCouldShoot to decide on recolouring the bullet image.
 */
#include "game/hud/FireTouchButton.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/character/weapons/WeaponState.h"

namespace torvex {

void FireTouchButton::Start() {
    // The image's own colour serves as the ready colour, so it is read before LateUpdate can grey
    // it.
    if (const engine::ui::Image* image = _bulletImage.get()) mInitialColor = image->color;
}

void FireTouchButton::LateUpdate() {
    // Retried each frame while the handle is empty, so an instance that appears after this button
    // is still picked up.
    if (!_weaponState) _weaponState = *WeaponState::Instance;
    const WeaponState* state = _weaponState.get();
    engine::ui::Image* image = _bulletImage.get();
    if (!state || !image) return;
    const bool canFire = state->HasAmmo && engine::Time::time() > state->NextTimeAfterShotAndPump && !state->IsReloading;
    if (canFire && !mCouldShoot) {
        image->color = mInitialColor;
        mCouldShoot = true;
    } else if (!canFire && mCouldShoot) {
        image->color = _fireDisabledColor;
        mCouldShoot = false;
    }
}

}  // namespace torvex
