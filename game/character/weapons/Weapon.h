#pragma once
#include <string>

#include "game/foundation/Team.h"

namespace torvex {

class AutoFire;
class IAiming;

// The weapon object of one life in its owner's hands: not a scene component. Its owner (the local
// player's shooting or a bot) keeps it and drives it.
class Weapon {
public:
    virtual ~Weapon() = default;

    float LastShotTime = 0.f;   // engine time of the last shot fired
    float MinDelay = 0.f;       // the earliest next automatic shot is LastShotTime + MinDelay
    int Range = 0;              // ray length in scene units

    virtual void FillAmmo() {}
    virtual bool IsFull() const { return false; }
    virtual int Ammo() const = 0;
    virtual float SniperZoomFov() const { return 0.f; }
    virtual bool TryReload() = 0;
    virtual bool TryShoot(IAiming& aiming, float time, Team shooterTeam) = 0;
    virtual std::string GetAmmoState() = 0;
    virtual bool ReloadIfNecessary() = 0;
    virtual void OnReloadingFinished() = 0;
    virtual void ForceInfiniteBulletsForReload() {}

    bool HasSniperScope() const { return SniperZoomFov() > 0.f; }
    // Whether the target under the screen centre should be fired at now; metersTooFar is how far
    // beyond Range it is (whole units, rounded up), -1 when that is not the reason.
    bool ShouldAutoShoot(const AutoFire& probe, float time, Team shooterTeam, int& metersTooFar) const;

    static std::string BulletsToString(int bulletsInWeapon, int bulletsAvailableForReload);
    // Damage falling linearly from maxDamage at dropOffStart to minDamage at dropOffEnd (explosions).
    static int DamageDropOff(float distance, float dropOffStart, float dropOffEnd, int minDamage, int maxDamage);
};

}  // namespace torvex
