#include "game/character/weapons/FpsWeaponModel.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"

namespace torvex {
namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

// Not built yet: the sequences refuse until the weapon view plays them.
bool FpsWeaponModel::IsReloading() const { return false; }
bool FpsWeaponModel::TryPlayShot(bool) { return false; }
bool FpsWeaponModel::TryPlayReload(int) { return false; }
bool FpsWeaponModel::TryPlayThrowGrenade() { return false; }
void FpsWeaponModel::Show(bool) {}
void FpsWeaponModel::Hide() {}
bool FpsWeaponModel::PopJustReloaded() { return false; }
float FpsWeaponModel::GetShotDuration() const { return ClipLength(mFireClipName); }
void FpsWeaponModel::AddShotSoundTo(std::map<WeaponId, engine::AssetRef<engine::AudioClip>>&) const {}
void FpsWeaponModel::AddPumpSoundTo(std::map<WeaponId, engine::AssetRef<engine::AudioClip>>&) const {}
void FpsWeaponModel::PlayPumpSound() {}
void FpsWeaponModel::StopAnimations() {}

FpsWeaponModel* FpsWeaponModel::Find(WeaponId id) {
    for (const auto& model : *sAll)
        if (model && model->_weaponId == id) return model.get();
    return nullptr;
}

void FpsWeaponModel::Awake() {
    mAnimations = GetComponent<engine::ClipPlayer>();
    ClassifyClips();
    ComputeDurations();
    sAll->push_back(this);
}

void FpsWeaponModel::OnDestroy() {
    std::erase_if(*sAll, [this](const auto& model) { return model.Is(this) || !model; });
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
        if (has("fire2")) mFire2ClipName = name;
        else if (has("fire")) mFireClipName = name;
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

float FpsWeaponModel::ClipLength(const std::optional<std::string>& name) const {
    if (!name || !mAnimations) return 0.f;
    return mAnimations->length(*name);
}

void FpsWeaponModel::ComputeDurations() {
    mReloadDuration = ClipLength(mReloadClipName) + ClipLength(mPumpAnimClipName);
    mReloadStartDuration = ClipLength(mMoveToReloadClipName);
    mReloadOnceDuration = ClipLength(mReloadOnceClipName);
    mReloadFinishDuration = ClipLength(mReloadLastClipName);
    mFireDuration = ClipLength(mFireClipName) + ClipLength(mPumpAnimClipName);
}

}  // namespace torvex
