#pragma once
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "game/character/weapons/Weapon.h"

namespace torvex {

class IWeaponFX;
class IWeaponSync;
class RocketShooting;

// A launcher holding one rocket and a reserve; firing asks the scene's RocketShooting to launch the
// rocket on every client. No weapon definition makes one: it stands ready for a caller that does.
class RocketWeapon final : public Weapon {
public:
    static constexpr int kInitialReserve = 60;
    static constexpr int kRange = 999;

    RocketWeapon(int ownerId, IWeaponSync& sync, IWeaponFX& fx);

    int Ammo() const override { return mRocketsInWeapon; }
    bool TryReload() override;
    bool TryShoot(IAiming& aiming, float time, Team shooterTeam) override;
    std::string GetAmmoState() override { return BulletsToString(mRocketsInWeapon, mRocketsAvailableForReload); }
    bool ReloadIfNecessary() override { return mRocketsInWeapon == 0 && TryReload(); }
    void OnReloadingFinished() override;

    int Reserve() const { return mRocketsAvailableForReload; }

private:
    static RocketShooting* Shooting();

    int mRocketsAvailableForReload = kInitialReserve;
    int mRocketsInWeapon = 1;
    IWeaponFX* FX;
    IWeaponSync* Sync;
    int mOwnerId;

    // Looked up again when it reads null, so a later scene's launcher is found.
    static inline engine::PerClient<engine::Handle<RocketShooting>> sShooting;
};

}  // namespace torvex
