/*
 * Turns the local player's buttons into shots, throws, weapon changes and reloads, and replays on
 * other clients what a pawn's owner did. OnAttached settles which path a life takes: the local
 * player's pawn runs Update, while other pawns listen to the dispatcher instead. InitWeapons only
 * records the armament; Update then has a weapon created when it is first taken in hand. Outgoing
 * events leave through the Send methods and ThrowRoutine, and incoming ones must pass the sender
 * and shape checks in OnNetEvent before an effect plays.
 */
#include "game/character/pawn/PawnShooting.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalRenderer.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/Globals.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnNetEventDispatcher.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/AutoFire.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/character/weapons/SoundManager.h"
#include "game/character/weapons/Weapon.h"
#include "game/character/weapons/WeaponFactory.h"
#include "game/character/weapons/WeaponState.h"
#include "game/character/weapons/WeaponSwitching.h"
#include "game/foundation/UniversalInput.h"

namespace torvex {

using engine::Vector3;
using engine::net::Network;
using engine::net::PropertyArray;

namespace {

// Writes through the reference only when it is bound, so call sites need no test for a variable
// the template left out.
template <class V, class T>
void Set(const engine::AssetRef<V>& variable, T value) {
    if (variable) variable->SetValue(value);
}

// Null stands for both a value of another type and a vector that is not finite, so one test at the
// caller covers the two.
const Vector3* FiniteVector(const engine::net::PropertyValue& value) {
    const auto* v = value.get_if<Vector3>();
    return v && Vector3::IsFinite(*v) ? v : nullptr;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares Weapon and
// WeaponFactory, and destroying a unique_ptr needs the complete type.
PawnShooting::PawnShooting() = default;
PawnShooting::~PawnShooting() = default;

// A bot run by this client has isMine set as well, so isBot must be tested too; otherwise the bot
// would follow the player's buttons and write to the HUD. A pawn without a view is not local.
bool PawnShooting::IsLocal() const { return View && View->isMine && !View->isBot; }

// ---- life -------------------------------------------------------------------------------------------

void PawnShooting::OnAttached() {
    // Bodies are reused, so the state of an earlier life is cleared before anything of the new one
    // is set up.
    FireRequested = false;
    mLastSendShotFrame = -1;
    mLastHitscanShotFrame = -1;
    mHasGrenades = false;
    mThrowing = false;
    mLastAmmo = std::numeric_limits<int>::min();
    mNextThrowTime = std::numeric_limits<float>::lowest();
    mEquippedWeapons.clear();
    // This raw pointer refers to a weapon owned by mWeapons, so it is dropped before the map is
    // cleared.
    mCurrentWeapon = nullptr;
    mWeapons.clear();
    mWeaponFactory.reset();

    mInfo = engine::Handle<PawnInfo>(GetComponent<PawnInfo>());
    mAnimations = engine::Handle<PawnAnimations>(GetComponent<PawnAnimations>());
    mWeaponModels = engine::Handle<PawnWeaponModels>(GetComponent<PawnWeaponModels>());
    mInterestManagement = engine::Handle<PawnInterestManagement>(GetComponent<PawnInterestManagement>());
    mDispatcher = engine::Handle<PawnNetEventDispatcher>(GetComponent<PawnNetEventDispatcher>());

    mMine = IsLocal();
    if (mMine) {
        Set(_isShootingEnabled, true);
        *LocalPlayerState::IsSniping = false;
        Set(_isSniping, false);
        *LocalPlayerState::IsGrounded = false;
        ResetFieldOfView();
    } else if (PawnNetEventDispatcher* dispatcher = mDispatcher.get()) {
        dispatcher->NetEvent.Add<&PawnShooting::OnNetEvent>(this);
    }
    // The per-frame step runs on the owner's client only.
    SetEnabled(mMine);
}

void PawnShooting::OnDetached() {
    // Only a pawn not owned here subscribed at attach.
    if (!mMine)
        if (PawnNetEventDispatcher* dispatcher = mDispatcher.get()) dispatcher->NetEvent.Remove<&PawnShooting::OnNetEvent>(this);
}

void PawnShooting::OnEnable() {
    if (IsLocal()) Set(_isShootingEnabled, true);
}

// By the life's flag, not View: a body put back in the pool is switched off after View was cleared.
void PawnShooting::OnDisable() {
    if (!mMine) return;
    Set(_isShootingEnabled, false);
    Set(_targetTooFar, false);
}

void PawnShooting::Enable() {
    if (IsKilled()) return;
    if (WeaponSwitching* switcher = Switcher()) switcher->Show();
    SetEnabled(true);
    Set(_isShootingEnabled, true);
}

void PawnShooting::Disable() {
    ResetFieldOfView();
    if (WeaponSwitching* switcher = Switcher()) switcher->Hide();
    SetEnabled(false);
}

void PawnShooting::ResetFieldOfView() {
    *LocalPlayerState::IsSniping = false;
    // The mirror too: the per-frame step that copies it does not run once shooting is switched off.
    Set(_isSniping, false);
    if (FPCamera* fpCamera = FPCamera::Main()) fpCamera->ResetFieldOfView();
}

// ---- armament ---------------------------------------------------------------------------------------

void PawnShooting::InitWeapons(const std::vector<WeaponId>& equippedWeapons) {
    // Returning early leaves the earlier armament as it was, and guarantees that the first element
    // read at the end exists.
    if (equippedWeapons.empty() || !View) return;
    mWeaponFactory = std::make_unique<WeaponFactory>(*this, *this, View->ownerId, false);
    // The weapons of an earlier armament go; the next frame takes the first new one in hand.
    mCurrentWeapon = nullptr;
    mWeapons.clear();
    if (!View->isBot)
        if (Globals* globals = Globals::Instance->get())
            if (engine::GameObject* button = globals->ChangeWeaponButton.get()) button->SetActive(equippedWeapons.size() > 1);
    Set(_grenadeThrowReadiness01, mHasGrenades ? 1.f : 0.f);
    mEquippedWeapons = equippedWeapons;
    mCurrentWeaponIdx = 0;
    mCurrentWeaponId = mEquippedWeapons[0];
}

// Takes mCurrentWeaponId in hand. A weapon is created on first use and then kept in mWeapons, so
// switching away and back finds the same object with the ammunition it had. The switch event is
// raised after the weapon and its model are set, so a listener that asks for CurrentWeapon gets
// the new one.
void PawnShooting::UpdateCurrentWeapon() {
    mCurrentWeaponDidShootAtLeastOnceAfterReload = false;
    ResetFieldOfView();
    OwnedWeapon& owned = mWeapons[mCurrentWeaponId];
    if (!owned.weapon) {
        owned.weapon = mWeaponFactory->CreateWeapon(mCurrentWeaponId);
        // Read only at creation, as the mark against which UpdateReloadButton later measures the
        // clip.
        owned.initialAmmo = owned.weapon->Ammo();
    }
    mCurrentWeapon = owned.weapon.get();
    if (AutoFire* probe = Probe()) probe->ResetAiming();
    if (PawnWeaponModels* models = mWeaponModels.get()) models->ChangeWeaponModel(mCurrentWeaponId);
    LocalPlayerWeaponSwitched->Raise(mCurrentWeaponId);
    // The text comes before the button, since making it refreshes AmmoAvailable, which the button
    // reads.
    PublishAmmoState();
    UpdateReloadButton();
}

// The text also brings LocalPlayerState::AmmoAvailable up to date, so it is made even without listeners.
void PawnShooting::PublishAmmoState() {
    if (!mCurrentWeapon) return;
    // Remembered here so that Update does not publish again until the count differs from this one.
    mLastAmmo = mCurrentWeapon->Ammo();
    const std::string text = mCurrentWeapon->GetAmmoState();
    WeaponStateChanged->Raise(text);
}

// Shows the button when the clip differs from its content at creation and AmmoAvailable is true. A
// weapon made with 30 rounds hides it at 30 and shows it at 29. A missing HUD or weapon leaves the
// button untouched.
void PawnShooting::UpdateReloadButton() {
    Globals* globals = Globals::Instance->get();
    engine::GameObject* button = globals ? globals->ReloadButtonParent.get() : nullptr;
    if (!button || !mCurrentWeapon) return;
    const int initialAmmo = mWeapons[mCurrentWeaponId].initialAmmo;
    button->SetActive(mCurrentWeapon->Ammo() != initialAmmo && *LocalPlayerState::AmmoAvailable);
}

bool PawnShooting::CanTakeAmmo() const { return mCurrentWeapon && !mCurrentWeapon->IsFull(); }

void PawnShooting::OnAmmoPackTaken() {
    if (!mCurrentWeapon) return;
    mCurrentWeapon->FillAmmo();
    PublishAmmoState();
    UpdateReloadButton();
}

// ---- the local pawn's frame -------------------------------------------------------------------------

Team PawnShooting::ShooterTeam() {
    // A pawn without PawnInfo counts as Alpha.
    const PawnInfo* info = mInfo.get();
    return info ? info->Team : Team::Alpha;
}

// Runs one frame in an order that matters: a finished reload is credited before a shot is tried,
// the scope is toggled before the action, and ammunition is compared after it, so a shot's new
// count is published in the same frame. A killed pawn gets no further than clearing the range
// flag.
void PawnShooting::Update() {
    if (!mMine || mEquippedWeapons.empty() || !mWeaponFactory) return;
    if (!mCurrentWeapon) UpdateCurrentWeapon();   // the first frame with this armament
    if (IsKilled()) {
        Set(_targetTooFar, false);
        return;
    }
    const float now = engine::Time::time();
    Weapon& weapon = *mCurrentWeapon;

    // The lowest float means no throw yet in this life, so this branch serves a running delay
    // only. After a throw at 100 s the next is due at 125 s, and at 110 s the readiness is 1 -
    // 15/25 = 0.4.
    if (mNextThrowTime > std::numeric_limits<float>::lowest() && now <= mNextThrowTime)
        Set(_grenadeThrowReadiness01, 1.f - (mNextThrowTime - now) / GrenadeDelay);
    else if (mHasGrenades)
        Set(_grenadeThrowReadiness01, 1.f);

    Set(_manualShootingEnabled, weapon.HasSniperScope());
    Set(_targetTooFar, false);
    Set(_isSniping, *LocalPlayerState::IsSniping);

    // The end of a reload is taken from the view model, not timed here. Clearing the flag lets the
    // next successful shot refresh the reload button again.
    if (FpsWeaponModel* model = CurrentModel(); model && model->PopJustReloaded()) {
        weapon.OnReloadingFinished();
        mCurrentWeaponDidShootAtLeastOnceAfterReload = false;
        UpdateReloadButton();
    }

    const bool fire = FireRequested || UniversalInput::GetButton(kFireButton);
    // Consumed whether or not a shot follows, so a request that loses the frame to a throw or a
    // weapon change is not kept for the next one.
    FireRequested = false;
    const Team team = ShooterTeam();
    // Stays at -1 unless ShouldAutoShoot reports a distance; only a value above zero raises the
    // range flag further down.
    int metersTooFar = -1;
    const AutoFire* probe = Probe();
    // Asked for scoped weapons as well, because the call also supplies the distance; its yes is
    // ignored for them when the action is chosen.
    const bool autoShoot = probe && weapon.ShouldAutoShoot(*probe, now, team, metersTooFar);

    if (UniversalInput::GetButtonDown(kScopeButton) && weapon.HasSniperScope()) {
        *LocalPlayerState::IsSniping = !*LocalPlayerState::IsSniping;
        // The mirror was already copied this frame, before the toggle, so it is written again to
        // keep it from lagging by a frame.
        Set(_isSniping, *LocalPlayerState::IsSniping);
        if (FPCamera* fpCamera = FPCamera::Main()) fpCamera->SetFieldOfView(*LocalPlayerState::IsSniping, weapon.SniperZoomFov());
    }

    // At most one action a frame, the first that applies.
    bool actionTaken = true;
    // The press counts as the frame's action even when TryThrowGrenade turns it down, so it also
    // holds back firing and the reload key. While a throw is winding up, this branch and the
    // weapon change are skipped, but firing stays possible.
    if (UniversalInput::GetButtonDown(kThrowGrenadeButton) && !mThrowing) {
        TryThrowGrenade();
    } else if (UniversalInput::GetButtonDown(kChangeWeaponButton) && !mThrowing && mEquippedWeapons.size() > 1) {
        *LocalPlayerState::IsSniping = false;
        // Wraps round at the end of the list: with three weapons, index 2 becomes (2 + 1) % 3 = 0.
        mCurrentWeaponIdx = (mCurrentWeaponIdx + 1) % static_cast<int>(mEquippedWeapons.size());
        mCurrentWeaponId = mEquippedWeapons[static_cast<std::size_t>(mCurrentWeaponIdx)];
        UpdateCurrentWeapon();
    } else if (fire || (autoShoot && !weapon.HasSniperScope())) {
        Shoot(now, team);
    } else {
        actionTaken = false;
    }
    // The weapon may have changed above.
    Weapon& inHand = *mCurrentWeapon;

    if (WeaponState* state = WeaponState::Instance->get()) state->HasAmmo = inHand.Ammo() > 0;
    // Catches a count changed by a shot or by a finished reload; a weapon change has already
    // published its own.
    if (inHand.Ammo() != mLastAmmo) PublishAmmoState();
    if (metersTooFar > 0) Set(_targetTooFar, true);

    // The weapon's own reload is tried in every frame that gets this far, even after a shot, while
    // the key works only in a frame without another action.
    bool reloading = inHand.ReloadIfNecessary();
    if (!reloading && !actionTaken && UniversalInput::GetButtonDown(kReloadButton)) reloading = inHand.TryReload();
    if (reloading) ResetFieldOfView();
}

// The reload button is refreshed on the first shot after a reload or weapon change, when the clip
// starts to differ from its initial content, and on shots made while AmmoAvailable is false. Other
// shots leave it alone.
void PawnShooting::Shoot(float now, Team team) {
    if (mCurrentWeapon->TryShoot(*this, now, team)) {
        if (!*LocalPlayerState::AmmoAvailable) UpdateReloadButton();
        if (AutoFire* probe = Probe()) probe->ResetAiming();
        LocalPlayerShot->Raise();
        if (!mCurrentWeaponDidShootAtLeastOnceAfterReload) {
            mCurrentWeaponDidShootAtLeastOnceAfterReload = true;
            UpdateReloadButton();
        }
        // A real shot restarts the dry click's interval too, so the click does not follow directly
        // on the last round.
        mLastDryShotTime = now;
        return;
    }
    // TryShoot can refuse for other reasons than missing ammunition; those stay silent, as does
    // the knife.
    if (!*LocalPlayerState::AmmoAvailable && mCurrentWeaponId != WeaponId::Knife) PlayDryFire(now);
}

// Limits the click while the button is held, when this is called frame after frame. After a click
// at 10.0 s, a call at 10.5 s is still silent because the comparison includes the limit. The
// initial lowest value lets the first click through.
void PawnShooting::PlayDryFire(float now) {
    if (static_cast<double>(now) <= mLastDryShotTime + kDryFireInterval) return;
    mLastDryShotTime = now;
    // Loaded on the first dry click and then shared by the pawns of this client.
    if (!*sDryFire) *sDryFire = engine::Resources::Load<engine::AudioClip>(kDryFireClip);
    if (engine::AudioSource* source = _audioSource.get()) source->PlayOneShot(*sDryFire);
}

// ---- grenades ---------------------------------------------------------------------------------------

void PawnShooting::TryThrowGrenade() {
    if (!mHasGrenades || engine::Time::time() < mNextThrowTime) return;
    // Without a first-person view there is no throw animation to refuse the throw.
    if (WeaponSwitching* switcher = Switcher(); switcher && !switcher->TryPlayThrowAnimation()) return;
    ResetFieldOfView();
    // The delay starts when the throw is accepted, not when the grenade leaves, and a throw
    // refused by the animation above does not start it.
    mNextThrowTime = engine::Time::time() + GrenadeDelay;
    StartRoutine(ThrowRoutine());
}

// Releases the grenade after the wind-up. The camera is read after the wait, so the grenade goes
// where the player looks at release and not where he looked when pressing the key. Without a main
// camera the pawn's own transform is used.
engine::Routine PawnShooting::ThrowRoutine() {
    mThrowing = true;
    co_await engine::Wait::Seconds(kThrowWindUp);
    // mThrowing stays set on this exit; OnAttached clears it for the body's next life.
    if (!View) co_return;   // the life ended meanwhile
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform& from = camera ? camera->transform() : transform();
    const Vector3 start = from.position();
    const Vector3 direction = from.forward();
    const double networkTime = Network::time();
    // The thrower's own copy of the event is not heard (an owned pawn does not subscribe), so the
    // grenade starts here at once, from the same values as everywhere else.
    Throw(start, direction, networkTime);
    engine::net::RaiseEventOptions options;
    options.receivers = engine::net::EventReceivers::All;
    options.reliable = true;
    Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::Throw),
                        PropertyArray{View ? View->viewID : 0, start, direction, networkTime}, options);
    mThrowing = false;
}

// Serves both ThrowRoutine on the thrower's client and a Throw event on the others. Without a
// registered grenade template nothing happens, not even the animation.
void PawnShooting::Throw(const Vector3& start, const Vector3& direction, double networkTime) {
    if (!engine::Templates::Has(_grenadeTemplate)) return;
    engine::GameObject& go = engine::Instantiate(_grenadeTemplate, start);
    if (mMine) {
        if (WeaponSwitching* switcher = Switcher()) switcher->TryPlayThrowAnimation();
    } else if (PawnAnimations* animations = mAnimations.get()) {
        animations->PlayThrowAnimation();
    }
    if (Grenade* grenade = go.GetComponent<Grenade>())
        grenade->Throw(start, direction, networkTime, View ? View->ownerId : 0, ShooterTeam());
}

// ---- effects ----------------------------------------------------------------------------------------

WeaponSwitching* PawnShooting::Switcher() {
    // The scene search runs only while the cached handle is empty, so a destroyed view is looked
    // up anew at the next call. Null is a normal answer, and callers test for it.
    if (!sSwitcher->get()) *sSwitcher = engine::Handle<WeaponSwitching>(engine::Object::FindObjectOfType<WeaponSwitching>());
    return sSwitcher->get();
}

AutoFire* PawnShooting::Probe() {
    if (!sProbe->get()) *sProbe = engine::Handle<AutoFire>(engine::Object::FindObjectOfType<AutoFire>());
    return sProbe->get();
}

FpsWeaponModel* PawnShooting::CurrentModel() {
    WeaponSwitching* switcher = Switcher();
    return switcher ? switcher->CurrentWeapon() : nullptr;
}

float PawnShooting::GetShotDuration() {
    const FpsWeaponModel* model = CurrentModel();
    return model ? model->GetShotDuration() : 0.f;
}

bool PawnShooting::TryPlayReloadAnim(int playCount) {
    FpsWeaponModel* model = CurrentModel();
    return model && model->TryPlayReload(playCount);
}

// A bot has no first-person model to ask, so it gets a yes without anything being played here; its
// visible effects come through BotShot. For other pawns a missing model means no.
bool PawnShooting::TryPlayShotFX(bool isLastShot) {
    if (View && View->isBot) return true;
    FpsWeaponModel* model = CurrentModel();
    return model && model->TryPlayShot(isLastShot);
}

void PawnShooting::FinishReloading() {
    // The test of View keeps a reload that ends after the life from being announced.
    if (mMine && View) LocalPlayerReload->Raise();
}

engine::Ray PawnShooting::GetAim() {
    // Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the centre whatever the resolution.
    if (const engine::Camera* camera = engine::Camera::main()) return camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.f));
    return engine::Ray(transform().position(), transform().forward());
}

void PawnShooting::DrawBulletHoleDecal(const Vector3& point, const Vector3& normal) {
    // Looked up at the first bullet hole and kept; without a renderer the mark is simply not
    // drawn.
    if (!mDecals) mDecals = engine::Handle<engine::DecalRenderer>(engine::Object::FindObjectOfType<engine::DecalRenderer>());
    if (engine::DecalRenderer* decals = mDecals.get()) decals->Add(point, normal, kBulletHoleSize, {}, kBulletHoleTile);
}

// A Shot and a ShotWithWallHit handled in the same frame play one set of effects and add one to
// the counter. The wall sound and decal in OnNetEvent lie outside this guard, so each wall hit
// still leaves its mark.
void PawnShooting::OnHitscanShotMessage() {
    const int frame = engine::Time::frameCount();
    if (frame == mLastHitscanShotFrame) return;
    mLastHitscanShotFrame = frame;
    ++mShotEffectsPlayed;
    if (PawnWeaponModels* models = mWeaponModels.get()) {
        models->PlayShotSound();
        models->PlayFX();
    }
    if (PawnAnimations* animations = mAnimations.get()) animations->ForcePlayShotAnimation();
}

void PawnShooting::BotShot() { OnHitscanShotMessage(); }

void PawnShooting::BotReload() {
    if (PawnAnimations* animations = mAnimations.get()) animations->ForcePlayReloadAnimation();
}

// ---- network ----------------------------------------------------------------------------------------

void PawnShooting::RaiseToOthers(NetEvent code, PropertyArray content, std::uint8_t group) {
    engine::net::RaiseEventOptions options;
    options.receivers = engine::net::EventReceivers::Others;
    options.interestGroup = group;
    // A lost event is not sent again; the receiver merely misses that effect.
    options.reliable = false;
    Network::RaiseEvent(static_cast<std::uint8_t>(code), std::move(content), options);
}

std::uint8_t PawnShooting::NextShotGroup() {
    PawnInterestManagement* interest = mInterestManagement.get();
    return interest ? interest->GetNextRpcGroup() : 0;
}

void PawnShooting::SendShotMessage() {
    if (NetworkDisabled || !View) return;
    const int frame = engine::Time::frameCount();
    if (frame == mLastSendShotFrame) return;
    // Recorded only once the message is certain to go. NextShotGroup is likewise asked after the
    // guards, so a suppressed message does not use up a turn of the alternation.
    mLastSendShotFrame = frame;
    RaiseToOthers(NetEvent::Shot, PropertyArray{View->viewID}, NextShotGroup());
}

void PawnShooting::SendReloadMessage() {
    if (NetworkDisabled || !View) return;
    RaiseToOthers(NetEvent::Reload, PropertyArray{View->viewID}, 0);
}

// Has no frame guard, unlike SendShotMessage: several wall hits in one frame each send their own
// point and normal.
void PawnShooting::SendShotWithWallHitMessage(const Vector3& hitPoint, const Vector3& normal) {
    if (NetworkDisabled || !View) return;
    RaiseToOthers(NetEvent::ShotWithWallHit, PropertyArray{View->viewID, hitPoint, normal}, NextShotGroup());
}

// OnNetEvent dereferences the elements without testing them again, so what it reads must be
// checked here; change the two together. A Throw with three elements, or with an infinite start,
// is refused.
bool PawnShooting::IsEventOfShape(NetEvent evt, const PropertyArray& data) {
    switch (evt) {
        case NetEvent::Shot:
        case NetEvent::Reload:
            return data.size() == 1;
        case NetEvent::Throw: {
            if (data.size() != 4) return false;
            const auto* time = data[3].get_if<double>();
            return FiniteVector(data[1]) && FiniteVector(data[2]) && time && std::isfinite(*time);
        }
        case NetEvent::ShotWithWallHit:
            return data.size() == 3 && FiniteVector(data[1]) && FiniteVector(data[2]);
        default:
            return true;
    }
}

// Filters in three steps: codes handled elsewhere leave uncounted, then the sender must be the
// pawn's owner, then the content must fit. A dropped event is counted once, so one from another
// player with bad content counts as foreign, not malformed.
void PawnShooting::OnNetEvent(int senderId, NetEvent evt, const PropertyArray& data) {
    switch (evt) {
        case NetEvent::Shot:
        case NetEvent::Throw:
        case NetEvent::Reload:
        case NetEvent::ShotWithWallHit:
            break;
        default:
            return;   // the health component's
    }
    if (!View || senderId != View->ownerId) {
        ++*sForeignEvents;
        return;
    }
    if (!IsEventOfShape(evt, data)) {
        ++*sMalformedEvents;
        return;
    }
    switch (evt) {
        case NetEvent::Shot:
            OnHitscanShotMessage();
            break;
        case NetEvent::Throw:
            // A peer's direction is made unit: the grenade's impulse is scaled by it.
            Throw(*data[1].get_if<Vector3>(), data[2].get_if<Vector3>()->normalized(), *data[3].get_if<double>());
            break;
        case NetEvent::Reload:
            BotReload();
            break;
        case NetEvent::ShotWithWallHit: {
            const Vector3& point = *data[1].get_if<Vector3>();
            OnHitscanShotMessage();
            SoundManager::PlayWallHitSound(point);
            DrawBulletHoleDecal(point, *data[2].get_if<Vector3>());
            break;
        }
        default:
            break;
    }
}

}  // namespace torvex
