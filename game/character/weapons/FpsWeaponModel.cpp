#include "game/character/weapons/FpsWeaponModel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/weapons/WeaponState.h"

namespace torvex {
namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The throw lowers the model by this much and tilts it by these Euler angles, gliding there and back.
const engine::Vector3 kThrowPositionOffset(0.f, -0.2f, 0.f);
const engine::Vector3 kThrowEulerOffset(5.f, 5.f, 0.f);
// Fraction of the remaining way per second of the throw's glides.
constexpr float kGlideRate = 6.f;
constexpr float kThrowCrossFadeSeconds = 0.1f;
}  // namespace

FpsWeaponModel::FpsWeaponModel() { RegisterInvokable(kPumpSoundCall, &FpsWeaponModel::PlayPumpSound); }

FpsWeaponModel* FpsWeaponModel::Find(WeaponId id) {
    for (const auto& model : *sAll)
        if (model && model->_weaponId == id) return model.get();
    return nullptr;
}

// ---- waking ---------------------------------------------------------------------------------------------

void FpsWeaponModel::Awake() {
    mAnimations = GetComponent<engine::ClipPlayer>();
    TakeThrowAnim();
    mAudioSource = GetComponentInParent<engine::AudioSource>();
    ClassifyClips();
    mInitialPosition = transform().localPosition();
    mInitialRotation = transform().localRotation();
    Hide();
    ComputeDurations();
    sAll->push_back(this);
}

void FpsWeaponModel::OnDestroy() {
    std::erase_if(*sAll, [this](const auto& model) { return model.Is(this) || !model; });
}

// Every model throws with the one clip of the scene object "throwAnim", unless it brings its own.
void FpsWeaponModel::TakeThrowAnim() {
    auto& shared = *sThrowAnim;
    if (!shared)
        if (engine::GameObject* holder = engine::GameObject::Find(kThrowAnimName))
            if (auto* player = holder->GetComponent<engine::ClipPlayer>()) shared = player->GetClip(kThrowAnimName);
    if (!mAnimations) return;
    if (!mAnimations->HasClip(kThrowAnimName) && shared) mAnimations->AddClip(shared, std::string(kThrowAnimName));
    mAnimations->SetSpeed(kThrowAnimName, 1.f);
}

void FpsWeaponModel::ClassifyClips() {
    engine::ClipPlayer* player = mAnimations.get();
    if (!player) return;
    // The first rule that matches decides; the order matters ("fire2" before "fire", the particular
    // reload clips before "reload"). A later clip of the same kind replaces an earlier one.
    for (int i = 0; i < player->clipCount(); ++i) {
        const std::string& name = player->clipName(i);
        const std::string lower = Lower(name);
        auto has = [&](std::string_view part) { return lower.find(part) != std::string::npos; };
        if (has("fire2")) continue;   // a second fire clip, which nothing plays
        if (has("fire")) mFireClipName = name;
        else if (has("reloadonce")) {
            mReloadOnceClipName = name;
            player->SetPlayOnce(name);
        } else if (has("reloadlast")) mReloadLastClipName = name;
        else if (has("toreload")) mMoveToReloadClipName = name;
        else if (has("reload")) mReloadClipName = name;
        else if (has("ready")) mReadyClipName = name;
        else if (has("pump")) mPumpAnimClipName = name;
        else if (has("ejectshell")) {
            mPumpAnimClipName = name;
            mEjectShellClipName = name;
        } else if (has("a1")) mFireClipName = name;
    }
}

void FpsWeaponModel::ComputeDurations() {
    mReloadDuration = ClipLength(mReloadClipName) + ClipLength(mPumpAnimClipName);
    mReloadStartDuration = ClipLength(mMoveToReloadClipName);
    mReloadOnceDuration = ClipLength(mReloadOnceClipName);
    mReloadFinishDuration = ClipLength(mReloadLastClipName);
    mFireDuration = ClipLength(mFireClipName) + ClipLength(mPumpAnimClipName);
}

// ---- small helpers --------------------------------------------------------------------------------------

float FpsWeaponModel::ClipLength(const std::optional<std::string>& name) const {
    if (!name || !mAnimations) return 0.f;
    return mAnimations->length(*name);
}

bool FpsWeaponModel::IsPlaying(const std::optional<std::string>& name) const {
    return name && mAnimations && mAnimations->IsPlaying(*name);
}

bool FpsWeaponModel::AnyClipPlays() const { return mAnimations && mAnimations->isPlaying(); }

// The clip player is exact in game time, so a reload clip that ended in this frame's time step already
// reads as stopped during the frame's updates, before the late step has turned its end into the finish
// news. Until then the reload still holds every new sequence back, so a request in that frame can
// neither start a second reload that swallows the finish nor shoot from the old clip.
bool FpsWeaponModel::IsBusy() const { return mThrowing || mRetracting || mWasReloading; }

void FpsWeaponModel::PlayOnce(const engine::AssetRef<engine::AudioClip>& clip) {
    if (clip && mAudioSource) mAudioSource->PlayOneShot(clip);
}

void FpsWeaponModel::SetShellShown(bool shown) {
    if (_shell) _shell->SetActive(shown);
}

void FpsWeaponModel::SetMuzzleFlashShown(bool shown) {
    if (mMuzzleFlashRenderer) mMuzzleFlashRenderer->SetEnabled(shown);
}

void FpsWeaponModel::PoseAtFireClipStart() {
    if (!mAnimations || !mFireClipName) return;
    mAnimations->Play(*mFireClipName);
    mAnimations->Sample();
    mAnimations->Stop();
}

void FpsWeaponModel::GlideTowards(const engine::Vector3& position, const engine::Quaternion& rotation, float fraction) {
    engine::Transform& t = transform();
    t.SetLocalPosition(engine::Vector3::Lerp(t.localPosition(), position, fraction));
    t.SetLocalRotation(engine::Quaternion::Slerp(t.localRotation(), rotation, fraction));
}

WeaponState* FpsWeaponModel::SharedWeaponState() { return WeaponState::Instance->get(); }

// ---- queries --------------------------------------------------------------------------------------------

bool FpsWeaponModel::IsReloading() const { return IsPlaying(mReloadClipName) || mIsReloadingCoroutineRunning; }

bool FpsWeaponModel::PopJustReloaded() { return std::exchange(mReloadingFinished, false); }

float FpsWeaponModel::GetShotDuration() const { return ClipLength(mFireClipName); }

void FpsWeaponModel::AddShotSoundTo(std::map<WeaponId, engine::AssetRef<engine::AudioClip>>& sounds) const {
    sounds[_weaponId] = _shotSound;
}

void FpsWeaponModel::AddPumpSoundTo(std::map<WeaponId, engine::AssetRef<engine::AudioClip>>& sounds) const {
    if (_pumpSound) sounds[_weaponId] = _pumpSound;
}

// ---- sequences ------------------------------------------------------------------------------------------
// A hidden model refuses them all: its clips and routines cannot run while its object is inactive.

bool FpsWeaponModel::TryPlayShot(bool isLastShot) {
    if (!gameObject().activeInHierarchy() || AnyClipPlays() || IsBusy()) return false;
    if (mMuzzleFlashRenderer) {
        engine::Transform& flash = mMuzzleFlashRenderer->transform();
        engine::Vector3 euler = flash.localEulerAngles();
        euler.z = static_cast<float>(engine::Random::Range(0, 360));
        flash.SetLocalEulerAngles(euler);
        SetMuzzleFlashShown(true);
    }
    PlayOnce(_shotSound);
    const float fireLength = ClipLength(mFireClipName);
    if (mFireClipName) mAnimations->Play(*mFireClipName);
    float pumpLength = 0.f;
    if (mPumpAnimClipName && !isLastShot) {
        Invoke(kPumpSoundCall, fireLength);
        mAnimations->PlayQueued(*mPumpAnimClipName);
        pumpLength = ClipLength(mPumpAnimClipName);
    }
    if (WeaponState* state = SharedWeaponState()) state->NextTimeAfterShotAndPump = engine::Time::time() + fireLength + pumpLength;
    mLastShotFrame = engine::Time::frameCount();
    return true;
}

bool FpsWeaponModel::TryPlayReload(int playCount) {
    if (!gameObject().activeInHierarchy() || AnyClipPlays() || mIsReloadingCoroutineRunning || IsBusy() || mReloadingFinished)
        return false;
    PlayOnce(_reloadSound);
    if (playCount != -1 && mReloadOnceClipName) {
        StartRoutine(ReloadShellByShell(playCount));
        return true;
    }
    if (mReloadClipName) mAnimations->Play(*mReloadClipName);
    if (mEjectShellClipName) {
        // The eject-shell clip is the pump clip: the next shot waits for it too.
        mAnimations->PlayQueued(*mPumpAnimClipName);
        if (WeaponState* state = SharedWeaponState())
            state->NextTimeAfterShotAndPump = engine::Time::time() + ClipLength(mPumpAnimClipName) + ClipLength(mReloadClipName);
    }
    return true;
}

engine::Routine FpsWeaponModel::ReloadShellByShell(int playCount) {
    mIsReloadingCoroutineRunning = true;
    if (mMoveToReloadClipName) mAnimations->Play(*mMoveToReloadClipName);
    PlayOnce(_moveToReloadSound);
    co_await engine::Wait::Seconds(ClipLength(mMoveToReloadClipName));
    const float halfOnce = ClipLength(mReloadOnceClipName) * 0.5f;
    for (int i = 0; i < playCount; ++i) {
        PlayOnce(_reloadOnceSound);
        SetShellShown(true);
        mAnimations->PlayQueued(*mReloadOnceClipName);
        co_await engine::Wait::Seconds(halfOnce);
        SetShellShown(false);
        co_await engine::Wait::Seconds(halfOnce);
    }
    PlayOnce(_reloadLastSound);
    if (mReloadLastClipName) mAnimations->PlayQueued(*mReloadLastClipName);
    co_await engine::Wait::Seconds(ClipLength(mReloadLastClipName));
    SetShellShown(false);
    mIsReloadingCoroutineRunning = false;
}

bool FpsWeaponModel::TryPlayThrowGrenade() {
    if (!gameObject().activeInHierarchy() || AnyClipPlays() || IsBusy()) return false;
    StartRoutine(ThrowGrenade());
    return true;
}

// The throw glides the model down and back (Update) while the bob rests.
engine::Routine FpsWeaponModel::ThrowGrenade() {
    mThrowing = true;
    *LocalPlayerState::BobbingAllowed = false;
    if (mAnimations) mAnimations->CrossFade(kThrowAnimName, kThrowCrossFadeSeconds);
    const float length = mAnimations ? mAnimations->length(kThrowAnimName) : 0.f;
    co_await engine::Wait::Seconds(length);
    mThrowing = false;
    mRetracting = true;
    PoseAtFireClipStart();
    co_await engine::Wait::Seconds(length);
    *LocalPlayerState::BobbingAllowed = true;
    mRetracting = false;
}

void FpsWeaponModel::PlayPumpSound() { PlayOnce(_pumpSound); }

void FpsWeaponModel::StopAnimations() {
    if (mAnimations) mAnimations->Stop();
}

// ---- draw and holster -----------------------------------------------------------------------------------

void FpsWeaponModel::Show(bool shouldPlayReadyAnim) {
    if (gameObject().activeSelf()) return;
    if (WeaponState* state = SharedWeaponState()) {
        state->IsReloading = false;
        state->NextTimeAfterShotAndPump = engine::Time::time();
    }
    mWasReloading = false;
    mIsReloadingCoroutineRunning = false;
    SetShellShown(false);
    mMuzzleFlashRenderer = _muzzleFlash ? _muzzleFlash->GetComponent<engine::Renderer>() : nullptr;
    SetMuzzleFlashShown(false);
    mThrowing = false;
    mRetracting = false;
    *LocalPlayerState::BobbingAllowed = true;
    PoseAtFireClipStart();
    gameObject().SetActive(true);
    if (shouldPlayReadyAnim) {
        if (mReadyClipName) mAnimations->Play(*mReadyClipName);
        PlayOnce(_readySound);
    }
    transform().SetLocalPosition(mInitialPosition);
    transform().SetLocalRotation(mInitialRotation);
}

void FpsWeaponModel::Hide() {
    StopAllRoutines();
    // The stopped routine can no longer end the reload it was running.
    mIsReloadingCoroutineRunning = false;
    gameObject().SetActive(false);
    // The source is shared by every view model: this cuts whatever any of them still plays.
    if (mAudioSource) mAudioSource->Stop();
}

// ---- per frame ------------------------------------------------------------------------------------------

void FpsWeaponModel::Update() {
    // The flash shows for exactly the frame of the shot.
    if (mMuzzleFlashRenderer && engine::Time::frameCount() != mLastShotFrame) SetMuzzleFlashShown(false);
    const float fraction = kGlideRate * engine::Time::deltaTime();
    if (mThrowing)
        GlideTowards(mInitialPosition + kThrowPositionOffset,
                     engine::Quaternion::Euler(mInitialRotation.eulerAngles() + kThrowEulerOffset), fraction);
    else if (mRetracting)
        GlideTowards(mInitialPosition, mInitialRotation, fraction);
}

void FpsWeaponModel::LateUpdate() {
    const bool reloading = IsReloading();
    if (!reloading && mWasReloading) mReloadingFinished = true;
    mWasReloading = reloading;
    if (WeaponState* state = SharedWeaponState()) state->IsReloading = reloading;
}

}  // namespace torvex
