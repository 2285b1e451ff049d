#pragma once
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "game/character/weapons/WeaponId.h"

namespace engine {
class AudioClip;
class ClipPlayer;
}

namespace torvex {

// The first-person view model of one weapon, animated by the named-clip player on its object. When it
// wakes it sorts its clips by name (fire, reload, pump, ...) and works out the clip durations that the
// weapon ratings and the reload timing read.
// Still to come here: the shot, reload, throw and draw sequences and the shared weapon state.
class FpsWeaponModel final : public engine::Behaviour {
public:
    WeaponId _weaponId = WeaponId::CQ16;   // set by the scene builder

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
    bool TryPlayThrowGrenade();
    // Draw and holster.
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
    void OnDestroy() override;

private:
    void ClassifyClips();
    void ComputeDurations();
    float ClipLength(const std::optional<std::string>& name) const;

    static constexpr float kUnset = std::numeric_limits<float>::lowest();
    float mReloadStartDuration = kUnset;
    float mReloadOnceDuration = kUnset;
    float mReloadFinishDuration = kUnset;
    float mReloadDuration = kUnset;
    float mFireDuration = kUnset;

    std::optional<std::string> mFire2ClipName;
    std::optional<std::string> mFireClipName;
    std::optional<std::string> mReloadClipName;
    std::optional<std::string> mReadyClipName;
    std::optional<std::string> mReloadOnceClipName;
    std::optional<std::string> mReloadLastClipName;
    std::optional<std::string> mPumpAnimClipName;
    std::optional<std::string> mEjectShellClipName;
    std::optional<std::string> mMoveToReloadClipName;

    engine::Handle<engine::ClipPlayer> mAnimations;

    static inline engine::PerClient<std::vector<engine::Handle<FpsWeaponModel>>> sAll;
};

}  // namespace torvex
