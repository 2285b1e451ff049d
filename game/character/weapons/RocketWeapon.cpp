/*
 * Holds one loaded rocket and a reserve, and hands each launch to the scene's RocketShooting.
 * TryShoot empties the weapon, TryReload only starts the animation and sends the message, and
 * OnReloadingFinished moves a rocket from the reserve into the weapon. Until that last call the
 * weapon stays empty.
 */
#include "game/character/weapons/RocketWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/IWeaponFX.h"
#include "game/character/weapons/IWeaponSync.h"
#include "game/character/weapons/RocketShooting.h"

namespace torvex {

RocketWeapon::RocketWeapon(int ownerId, IWeaponSync& sync, IWeaponFX& fx) : FX(&fx), Sync(&sync), mOwnerId(ownerId) {
    Range = kRange;
    // The result is not needed here: the call fills the shared handle early, so a shot searches
    // the scene only if it reads null by then.
    Shooting();
}

RocketShooting* RocketWeapon::Shooting() {
    if (!sShooting->get()) *sShooting = engine::Handle<RocketShooting>(engine::Object::FindObjectOfType<RocketShooting>());
    return sShooting->get();
}

bool RocketWeapon::TryShoot(IAiming& aiming, float time, Team /*the launcher looks up the owner's side*/) {
    if (mRocketsInWeapon == 0) return false;
    const engine::Ray aim = aiming.GetAim();
    mRocketsInWeapon = 0;
    LastShotTime = time;
    if (RocketShooting* shooting = Shooting()) shooting->ShootRocket(aim.origin, aim.direction, mOwnerId);
    return true;
}

bool RocketWeapon::TryReload() {
    // The animation is asked for last, so a loaded weapon or an empty reserve never starts one.
    if (mRocketsAvailableForReload == 0 || mRocketsInWeapon > 0 || !FX->TryPlayReloadAnim(1)) return false;
    Sync->SendReloadMessage();
    return true;
}

void RocketWeapon::OnReloadingFinished() {
    if (mRocketsAvailableForReload <= 0) return;
    --mRocketsAvailableForReload;
    mRocketsInWeapon = 1;
    FX->FinishReloading();
}

}  // namespace torvex
