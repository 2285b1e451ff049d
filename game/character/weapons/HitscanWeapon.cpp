#include "game/character/weapons/HitscanWeapon.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/IHitBox.h"
#include "game/character/weapons/IHitscan.h"
#include "game/character/weapons/IWeaponFX.h"
#include "game/character/weapons/IWeaponSync.h"
#include "game/character/weapons/WeaponParams.h"

namespace torvex {

namespace {

int SaturateToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

HitscanWeapon::HitscanWeapon(const WeaponParams& params, IWeaponFX& fx, std::shared_ptr<const IHitscan> hitscan,
                             IWeaponSync& sync, int ownerId, bool isBot)
    : Spread(params.spread),
      ClipSize(params.bullets),
      OwnerId(ownerId),
      mIsBot(isBot),
      mBulletsPerShot(params.bulletsPerShot),
      mIsKnife(params.isKnife),
      mBulletsAvailableForReload(FullReserve(params.bullets)),
      mSniperZoomFov(params.sniperScopeFov),
      FX(&fx),
      Hitscan(std::move(hitscan)),
      Sync(&sync),
      mDamagePerBullet(params.damagePerSingleBullet),
      mBulletsInWeapon(params.bullets) {
    Range = params.range;
}

void HitscanWeapon::FillAmmo() {
    mBulletsInWeapon = ClipSize;
    mBulletsAvailableForReload = FullReserve(ClipSize);
}

bool HitscanWeapon::IsFull() const {
    return mBulletsInWeapon == ClipSize && mBulletsAvailableForReload == FullReserve(ClipSize);
}

bool HitscanWeapon::TryShoot(IAiming& aiming, float time, Team shooterTeam) {
    // Only an empty clip refuses: a definition with a clip of -1 never runs dry.
    if (mBulletsInWeapon == 0 && !mIsKnife) return false;
    // A clip that is not a multiple of the pellets ends on a short shot: that one is the last too.
    // The knife's clip never changes, so only an exact match makes its stroke the last.
    const bool shortLastShot = !mIsKnife && mBulletsInWeapon > 0 && mBulletsInWeapon < mBulletsPerShot;
    if (!FX->TryPlayShotFX(mBulletsInWeapon == mBulletsPerShot || shortLastShot)) return false;
    LastShotTime = time;
    if (!mIsKnife) mBulletsInWeapon = ClipAfterShot();
    bool headshotThisShot = false;
    for (int pellet = 0; pellet < mBulletsPerShot; ++pellet) FirePellet(aiming, shooterTeam, headshotThisShot);
    return true;
}

void HitscanWeapon::FirePellet(IAiming& aiming, Team shooterTeam, bool& headshotThisShot) {
    engine::Ray ray = aiming.GetAim();
    // Leaning by (r x d) * Spread keeps every pellet within atan(Spread) of the aim, on no preferred side.
    const engine::Vector3 lean = engine::Vector3::Cross(engine::Random::insideUnitSphere(), ray.direction) * Spread;
    ray = engine::Ray(ray.origin, ray.direction + lean);

    std::optional<engine::RaycastHit> hit;
    IHitBox* box = nullptr;
    engine::CharacterController* localPawn = nullptr;
    if (mIsBot)
        localPawn = Hitscan->Scan<engine::CharacterController>(ray, Range, hit);
    else
        box = Hitscan->Scan<IHitBox>(ray, Range, hit);

    if (hit && hit->collider->gameObject().layer() == DefaultLayer) {
        if (mIsKnife) {
            Sync->SendShotMessage();
        } else {
            FX->DrawBulletHoleDecal(hit->point, hit->normal);
            Sync->SendShotWithWallHitMessage(hit->point, hit->normal);
        }
    } else if (box) {
        int damage = mDamagePerBullet;
        PawnHealth* pawn = box->Pawn();
        if (box->IsHead() && !mIsKnife) {
            damage *= 2;
            if (pawn) {
                pawn->MarkHeadshot();
                headshotThisShot = true;
            }
        } else if (pawn && !headshotThisShot) {
            pawn->ClearHeadshot();
        }
        if (pawn)
            pawn->TakeDamage(damage, OwnerId, shooterTeam, hit->point, hit->normal,
                             mIsKnife ? PawnHealth::DamageType::Melee : PawnHealth::DamageType::Bullet, std::nullopt);
        else
            box->TakeDamage(damage, OwnerId, shooterTeam, hit->point, hit->normal);
    } else if (PawnHealth* local = localPawn ? localPawn->GetComponent<PawnHealth>() : nullptr) {
        local->TakeDamageFromBot(mDamagePerBullet, ray.origin, BotOwner.get());
    } else {
        Sync->SendShotMessage();
    }
    if (!mIsBot) PublishAmmoAvailable();
}

int HitscanWeapon::ClipAfterShot() const {
    // A short last shot leaves 0, not a negative clip that the empty-clip test would never stop;
    // an endless clip (-1) counts down without overflowing.
    const std::int64_t left = static_cast<std::int64_t>(mBulletsInWeapon) - mBulletsPerShot;
    return SaturateToInt(mBulletsInWeapon > 0 ? std::max<std::int64_t>(0, left) : left);
}

int HitscanWeapon::FullReserve(int clipSize) {
    // A huge clip in a definition file saturates instead of overflowing.
    return SaturateToInt(static_cast<std::int64_t>(ReserveClips) * clipSize);
}

void HitscanWeapon::PublishAmmoAvailable() const {
    *LocalPlayerState::AmmoAvailable = mBulletsInWeapon > 0 || mBulletsAvailableForReload > 0;
}

bool HitscanWeapon::TryReload() {
    if (mIsKnife || mBulletsAvailableForReload == 0 || mBulletsInWeapon == ClipSize) return false;
    const int playCount = mBulletsPerShot == 1 ? -1 : (ClipSize - mBulletsInWeapon) / mBulletsPerShot;
    if (!FX->TryPlayReloadAnim(playCount)) return false;
    Sync->SendReloadMessage();
    return true;
}

bool HitscanWeapon::ReloadIfNecessary() {
    if (mIsKnife || mBulletsInWeapon != 0) return false;
    return TryReload();
}

void HitscanWeapon::OnReloadingFinished() {
    const int shortfall = std::min(ClipSize - mBulletsInWeapon, ClipSize);
    mBulletsAvailableForReload = std::max(0, mBulletsAvailableForReload - shortfall);
    // The clip fills even when the reserve held less than the shortfall.
    mBulletsInWeapon = ClipSize;
    FX->FinishReloading();
}

void HitscanWeapon::ForceInfiniteBulletsForReload() {
    mBulletsAvailableForReload = std::numeric_limits<int>::max();
}

std::string HitscanWeapon::GetAmmoState() {
    if (!mIsBot) PublishAmmoAvailable();
    if (mIsKnife) return {};
    // Shots, not bullets; a definition without pellets has no shots to show.
    if (mBulletsPerShot <= 0) return BulletsToString(0, 0);
    return BulletsToString(mBulletsInWeapon / mBulletsPerShot, mBulletsAvailableForReload / mBulletsPerShot);
}

}  // namespace torvex
