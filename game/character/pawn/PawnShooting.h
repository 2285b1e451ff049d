#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/PropertyValue.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/IWeaponFX.h"
#include "game/character/weapons/IWeaponSync.h"
#include "game/character/weapons/WeaponId.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/Team.h"
#include "game/match/NetEvent.h"

namespace engine {
class DecalRenderer;
}

namespace torvex {

class AutoFire;
class FpsWeaponModel;
class PawnAnimations;
class PawnInfo;
class PawnInterestManagement;
class PawnNetEventDispatcher;
class PawnWeaponModels;
class Weapon;
class WeaponFactory;
class WeaponSwitching;

// The pawn's shooting component. On the local player's pawn it turns the named buttons into at most
// one weapon action a frame (throw a grenade, cycle the weapon, or fire, by hand or at a target under
// the crosshair), handles the scope, reloads and the dry click, and publishes the ammunition text and
// a few shared flags for the HUD. It owns the weapons of the life and is their aim, effects and
// network messages. On every other pawn it shows what that pawn's weapon does from the owner's events.
//
// Events (the first element of each is the pawn's view id): Shot {} and ShotWithWallHit {hit point,
// normal} unreliably to the others, alternating between the pawn's zone group and group 0; Reload {}
// unreliably to the others on group 0; Throw {start, direction, network time} reliably to everybody.
class PawnShooting final : public PawnComponent, public IWeaponFX, public IAiming, public IWeaponSync {
public:
    static constexpr float GrenadeDelay = 25.f;          // seconds between throws
    static constexpr float kThrowWindUp = 0.2f;           // seconds from the key to the grenade leaving
    static constexpr double kDryFireInterval = 0.5;       // seconds between dry clicks
    static constexpr float kBulletHoleSize = 0.2f;
    static constexpr int kBulletHoleTile = 0;
    static constexpr std::string_view kDryFireClip = "dryfire";   // the resource the game binds by name
    // The buttons of the input registry it reads.
    static constexpr std::string_view kFireButton = "Fire1";
    static constexpr std::string_view kThrowGrenadeButton = "Fire2";
    static constexpr std::string_view kScopeButton = "SniperScope";
    static constexpr std::string_view kChangeWeaponButton = "ChangeWeapon";
    static constexpr std::string_view kReloadButton = "Reload";

    // Set by the pawn template.
    std::string _grenadeTemplate;
    engine::AssetRef<BoolVariable> _isShootingEnabled;       // the local pawn may shoot
    engine::AssetRef<BoolVariable> _targetTooFar;            // the target under the crosshair is out of range
    engine::AssetRef<FloatVariable> _grenadeThrowReadiness01; // 0 just thrown .. 1 ready
    engine::AssetRef<BoolVariable> _manualShootingEnabled;   // the weapon in hand has a scope
    engine::AssetRef<BoolVariable> _isSniping;               // mirror of LocalPlayerState::IsSniping
    engine::Handle<engine::AudioSource> _audioSource;        // the pawn's own, for the dry click

    // The weapon the local pawn took in hand.
    static inline engine::PerClient<engine::Event<WeaponId>> LocalPlayerWeaponSwitched;
    // Each shot of the local pawn.
    static inline engine::PerClient<engine::Event<>> LocalPlayerShot;
    // A reload of the local pawn finished.
    static inline engine::PerClient<engine::Event<>> LocalPlayerReload;
    // The ammunition text of the weapon in hand changed.
    static inline engine::PerClient<engine::Event<const std::string&>> WeaponStateChanged;

    // Counts as the fire button held for one frame.
    bool FireRequested = false;
    // Keeps Shot, Reload and ShotWithWallHit from leaving this client (the tutorial); Throw still goes.
    bool NetworkDisabled = false;

    PawnShooting();
    ~PawnShooting() override;

    // Starts a life's armament; the list is not empty and ends with the knife. The first weapon is
    // taken in hand in the next frame.
    void InitWeapons(const std::vector<WeaponId>& equippedWeapons);
    // Grenades bought for this life; set before InitWeapons.
    void SetHasGrenades(bool hasGrenades) { mHasGrenades = hasGrenades; }
    // An ammo pack would refill the weapon in hand.
    bool CanTakeAmmo() const;
    void OnAmmoPackTaken();

    // Nothing for a dead pawn; otherwise the component runs again and shooting is allowed.
    void Enable();
    // No shooting, as while the pawn climbs a ladder or after its death.
    void Disable();
    // Leaves the scope: the normal field of view.
    void ResetFieldOfView();

    // The attacker's shot effects on this client, at most once a frame.
    void OnHitscanShotMessage();
    // A bot's own shot and reload effects, as a remote pawn's events would play them.
    void BotShot();
    void BotReload();

    // The weapon in hand, or null before the life's first frame with weapons.
    Weapon* CurrentWeapon() const { return mCurrentWeapon; }
    WeaponId CurrentWeaponId() const { return mCurrentWeaponId; }

    // Times this pawn's shot effects played (at most once a frame).
    int ShotEffectsPlayed() const { return mShotEffectsPlayed; }
    // Events about pawns not owned here that were dropped: content not of the event's shape, or sent
    // by another player than the pawn's owner.
    static int MalformedEvents() { return *sMalformedEvents; }
    static int ForeignEvents() { return *sForeignEvents; }

    // IWeaponFX
    float GetShotDuration() override;
    bool TryPlayReloadAnim(int playCount) override;
    bool TryPlayShotFX(bool isLastShot) override;
    void DrawBulletHoleDecal(const engine::Vector3& point, const engine::Vector3& normal) override;
    void FinishReloading() override;
    // IAiming: the ray through the centre of the main camera's view.
    engine::Ray GetAim() override;
    // IWeaponSync
    void SendShotMessage() override;
    void SendReloadMessage() override;
    void SendShotWithWallHitMessage(const engine::Vector3& hitPoint, const engine::Vector3& normal) override;

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OwnedWeapon {
        std::unique_ptr<Weapon> weapon;
        int initialAmmo = 0;   // clip content when it was made
    };

    bool IsLocal() const;
    Team ShooterTeam();
    void Shoot(float now, Team team);
    void UpdateCurrentWeapon();
    void UpdateReloadButton();
    void PublishAmmoState();
    void TryThrowGrenade();
    engine::Routine ThrowRoutine();
    void Throw(const engine::Vector3& start, const engine::Vector3& direction, double networkTime);
    void PlayDryFire(float now);
    void RaiseToOthers(NetEvent code, engine::net::PropertyArray content, std::uint8_t group);
    // Shots alternate between the pawn's zone group and group 0.
    std::uint8_t NextShotGroup();

    void OnNetEvent(int senderId, NetEvent evt, const engine::net::PropertyArray& data);
    static bool IsEventOfShape(NetEvent evt, const engine::net::PropertyArray& data);

    FpsWeaponModel* CurrentModel();
    static WeaponSwitching* Switcher();
    static AutoFire* Probe();

    // The life's armament.
    std::vector<WeaponId> mEquippedWeapons;
    int mCurrentWeaponIdx = 0;
    WeaponId mCurrentWeaponId = WeaponId::Knife;
    Weapon* mCurrentWeapon = nullptr;
    std::map<WeaponId, OwnedWeapon> mWeapons;
    std::unique_ptr<WeaponFactory> mWeaponFactory;
    bool mHasGrenades = false;
    float mNextThrowTime = std::numeric_limits<float>::lowest();
    bool mThrowing = false;
    bool mCurrentWeaponDidShootAtLeastOnceAfterReload = false;
    int mLastAmmo = std::numeric_limits<int>::min();
    double mLastDryShotTime = std::numeric_limits<double>::lowest();
    bool mMine = false;   // the life's IsLocal(), kept past View being cleared at detach

    // Frame guards of the network half; -1: none this life.
    int mLastSendShotFrame = -1;
    int mLastHitscanShotFrame = -1;
    int mShotEffectsPlayed = 0;

    engine::Handle<PawnInfo> mInfo;
    engine::Handle<PawnAnimations> mAnimations;
    engine::Handle<PawnWeaponModels> mWeaponModels;
    engine::Handle<PawnInterestManagement> mInterestManagement;
    engine::Handle<PawnNetEventDispatcher> mDispatcher;
    engine::Handle<engine::DecalRenderer> mDecals;

    static inline engine::PerClient<engine::AssetRef<engine::AudioClip>> sDryFire;
    static inline engine::PerClient<engine::Handle<AutoFire>> sProbe;
    static inline engine::PerClient<engine::Handle<WeaponSwitching>> sSwitcher;
    static inline engine::PerClient<int> sMalformedEvents{0};
    static inline engine::PerClient<int> sForeignEvents{0};
};

}  // namespace torvex
