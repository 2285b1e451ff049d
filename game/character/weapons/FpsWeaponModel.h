#pragma once
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/character/weapons/WeaponId.h"

namespace engine {
class AnimationClip;
class AudioClip;
class AudioSource;
class ClipPlayer;
class GameObject;
class Renderer;
}

namespace torvex {

class WeaponState;

// The first-person view model of one weapon, animated by the named-clip player on its object. When it
// wakes it sorts its clips by name (fire, reload, pump, ...), works out the clip durations that the
// weapon ratings and the reload timing read, and hides itself until the holder draws it. It plays the
// shot, pump, reload, draw and grenade-throw sequences, one at a time, and publishes the weapon's
// timing to the scene's WeaponState.
class FpsWeaponModel final : public engine::Behaviour {
public:
    // The delayed call that sounds the pump once the fire clip has ended.
    static constexpr const char* kPumpSoundCall = "PlayPumpSound";
    // The shared grenade-throw clip: the scene object and its clip carry this name.
    static constexpr std::string_view kThrowAnimName = "throwAnim";

    // Set by the scene builder; any clip and object may be empty.
    WeaponId _weaponId = WeaponId::CQ16;
    engine::AssetRef<engine::AudioClip> _shotSound;          // every shot; also the remote shots' sound
    engine::AssetRef<engine::AudioClip> _shotSound2;         // kept for the designer; nothing plays it
    engine::AssetRef<engine::AudioClip> _reloadSound;        // a reload starts
    engine::AssetRef<engine::AudioClip> _readySound;         // the weapon is drawn
    engine::Handle<engine::GameObject> _muzzleFlash;         // its renderer shows for the frame of a shot
    engine::AssetRef<engine::AudioClip> _moveToReloadSound;  // a shell-by-shell reload starts
    engine::AssetRef<engine::AudioClip> _pumpSound;          // after the fire clip of a pumping weapon
    engine::AssetRef<engine::AudioClip> _reloadOnceSound;    // each shell loaded
    engine::AssetRef<engine::AudioClip> _reloadLastSound;    // a shell-by-shell reload closes
    engine::Handle<engine::GameObject> _shell;               // in the hand while a shell is loaded

    FpsWeaponModel();

    WeaponId weaponId() const { return _weaponId; }

    // Seconds; the lowest finite float until the model has woken.
    float ReloadStartDuration() const { return mReloadStartDuration; }
    float ReloadOnceDuration() const { return mReloadOnceDuration; }
    float ReloadFinishDuration() const { return mReloadFinishDuration; }
    float ReloadDuration() const { return mReloadDuration; }
    float FireDuration() const { return mFireDuration; }

    // The reload clip plays or a shell-by-shell reload runs.
    bool IsReloading() const;
    // Each refuses (false) while another sequence of the model runs.
    bool TryPlayShot(bool isLastShot);
    // playCount -1: one whole-magazine reload; otherwise the number of shells to load one by one.
    bool TryPlayReload(int playCount);
    // Twice the throw clip's length: the throw, then the way back to the pose.
    bool TryPlayThrowGrenade();
    // Draw and holster. Showing an object that is already shown does nothing.
    void Show(bool shouldPlayReadyAnim);
    void Hide();
    // Whether a reload has ended since the last call; clears the news.
    bool PopJustReloaded();
    // Length of the fire clip in seconds.
    float GetShotDuration() const;
    void AddShotSoundTo(std::map<WeaponId, engine::AssetRef<engine::AudioClip>>& sounds) const;
    void AddPumpSoundTo(std::map<WeaponId, engine::AssetRef<engine::AudioClip>>& sounds) const;
    void PlayPumpSound();
    void StopAnimations();

    // Every model that has woken and is not destroyed, in waking order (entries of models destroyed in
    // this frame read null until its end).
    static const std::vector<engine::Handle<FpsWeaponModel>>& GetAll() { return *sAll; }
    // The first woken model of the weapon, or null.
    static FpsWeaponModel* Find(WeaponId id);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void TakeThrowAnim();
    void ClassifyClips();
    void ComputeDurations();
    float ClipLength(const std::optional<std::string>& name) const;
    bool IsPlaying(const std::optional<std::string>& name) const;
    bool AnyClipPlays() const;
    // Throwing, retracting, or a reload whose end the late step has not taken yet.
    bool IsBusy() const;
    void PlayOnce(const engine::AssetRef<engine::AudioClip>& clip);
    void SetShellShown(bool shown);
    void SetMuzzleFlashShown(bool shown);
    // The model at the first frame of its fire clip, with no clip left playing.
    void PoseAtFireClipStart();
    void GlideTowards(const engine::Vector3& position, const engine::Quaternion& rotation, float fraction);
    static WeaponState* SharedWeaponState();
    engine::Routine ReloadShellByShell(int playCount);
    engine::Routine ThrowGrenade();

    static constexpr float kUnset = std::numeric_limits<float>::lowest();
    float mReloadStartDuration = kUnset;
    float mReloadOnceDuration = kUnset;
    float mReloadFinishDuration = kUnset;
    float mReloadDuration = kUnset;
    float mFireDuration = kUnset;

    engine::Vector3 mInitialPosition;
    engine::Quaternion mInitialRotation;
    bool mIsReloadingCoroutineRunning = false;
    bool mThrowing = false;
    bool mRetracting = false;
    int mLastShotFrame = -1;
    bool mWasReloading = false;
    bool mReloadingFinished = false;

    std::optional<std::string> mFireClipName;
    std::optional<std::string> mReloadClipName;
    std::optional<std::string> mReadyClipName;
    std::optional<std::string> mReloadOnceClipName;
    std::optional<std::string> mReloadLastClipName;
    std::optional<std::string> mPumpAnimClipName;
    std::optional<std::string> mEjectShellClipName;
    std::optional<std::string> mMoveToReloadClipName;

    engine::Handle<engine::Renderer> mMuzzleFlashRenderer;
    engine::Handle<engine::ClipPlayer> mAnimations;
    engine::Handle<engine::AudioSource> mAudioSource;

    static inline engine::PerClient<std::vector<engine::Handle<FpsWeaponModel>>> sAll;
    static inline engine::PerClient<engine::AssetRef<engine::AnimationClip>> sThrowAnim;
};

}  // namespace torvex
