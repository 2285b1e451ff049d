#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/character/weapons/Weapon.h"

namespace torvex {

class IHitscan;
class IWeaponFX;
class IWeaponSync;
class WeaponParams;

// Every weapon of the game: one ray per pellet, the clip and the reserve. The effects and the network
// messages belong to the owner, which keeps the weapon no longer than it lives itself.
class HitscanWeapon final : public Weapon {
public:
    // Layer number of "Default": a struck collider there is a wall.
    static constexpr int DefaultLayer = 0;
    static constexpr int ReserveClips = 5;

    HitscanWeapon(const WeaponParams& params, IWeaponFX& fx, std::shared_ptr<const IHitscan> hitscan,
                  IWeaponSync& sync, int ownerId, bool isBot);

    // The bot that owns the weapon, credited with its hits on the local pawn.
    engine::Handle<engine::Transform> BotOwner;
    float Spread = 0.f;
    int ClipSize = 0;
    int OwnerId = 0;   // player id credited with the damage

    void FillAmmo() override;
    bool IsFull() const override;
    int Ammo() const override { return mBulletsInWeapon; }
    float SniperZoomFov() const override { return mSniperZoomFov; }
    bool TryReload() override;
    bool TryShoot(IAiming& aiming, float time, Team shooterTeam) override;
    std::string GetAmmoState() override;
    bool ReloadIfNecessary() override;
    void OnReloadingFinished() override;
    void ForceInfiniteBulletsForReload() override;

    int BulletsAvailableForReload() const { return mBulletsAvailableForReload; }

private:
    void FirePellet(IAiming& aiming, Team shooterTeam, bool& headshotThisShot);
    void PublishAmmoAvailable() const;
    int ClipAfterShot() const;
    // The reserve of ReserveClips whole clips, as at construction.
    static int FullReserve(int clipSize);

    bool mIsBot;
    int mBulletsPerShot;
    bool mIsKnife;
    int mBulletsAvailableForReload;
    float mSniperZoomFov;
    IWeaponFX* FX;
    std::shared_ptr<const IHitscan> Hitscan;
    IWeaponSync* Sync;
    int mDamagePerBullet;
    int mBulletsInWeapon;
};

}  // namespace torvex
