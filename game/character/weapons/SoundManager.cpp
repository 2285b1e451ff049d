/*
 * Plays combat sounds at world positions through a pool of audio sources built once in Awake. The
 * static calls reach the client's registered manager through Active, and most of them take an idle
 * source at once. Footsteps and pump sounds wait instead: a call leaves a nearest candidate or a
 * timed slot behind, and LateUpdate plays what is due. LateUpdate also clears the footstep
 * candidate and its distance, so the next contest starts afresh.
 */
#include "game/character/weapons/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/foundation/ArrayExtensions.h"

namespace torvex {

void SoundManager::Awake() {
    mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    *sInstance = engine::Handle<SoundManager>(this);
    mAudioSourcePool.reserve(PoolSize);
    // Without the template the pool stays empty, and PlaySoundAtPosition then finds no source for
    // any sound.
    if (engine::Templates::Has(_oneShotTemplate))
        for (int i = 0; i < PoolSize; ++i) {
            engine::GameObject& go = engine::Instantiate(_oneShotTemplate, transform().position(),
                                                         engine::Quaternion::identity, &transform());
            go.SetName("[pool]audioSource");
            mAudioSourcePool.emplace_back(go.GetComponent<engine::AudioSource>());
        }
    if (engine::GameObject* parent = _fpsWeaponParent.get())
        for (const FpsWeaponModel* model : parent->GetComponentsInChildren<FpsWeaponModel>(true)) {
            model->AddShotSoundTo(mWeaponShotSounds);
            model->AddPumpSoundTo(mWeaponPumpSounds);
        }
}

void SoundManager::OnDestroy() {
    // The registration is cleared only if it is still this object, so a manager that registered
    // later keeps its place.
    if (sInstance->Is(this)) *sInstance = nullptr;
}

SoundManager* SoundManager::Active() {
    SoundManager* manager = sInstance->get();
    return manager && manager->enabled() ? manager : nullptr;
}

int SoundManager::ScheduledPumpSounds() const {
    int n = 0;
    for (const auto& slot : mScheduledSoundsPool) n += slot.time.has_value();
    return n;
}

void SoundManager::PlaySoundAtPosition(const Clip& clip, const engine::Vector3& point, float volume) {
    if (!clip) return;
    // The first idle source is moved to the point and used. Busy ones are skipped, not cut off, so
    // a sound that arrives while all 20 play is lost.
    for (auto& handle : mAudioSourcePool) {
        engine::AudioSource* source = handle.get();
        if (!source || source->isPlaying()) continue;
        source->SetVolume(volume);
        source->transform().SetPosition(point);
        source->PlayOneShot(clip);
        return;
    }
}

void SoundManager::PlayRandom(const std::vector<Clip>& clips, const engine::Vector3& point) {
    if (clips.empty()) return;
    PlaySoundAtPosition(ArrayExtensions::RandomValue(clips), point, 1.f);
}

void SoundManager::PlayShotSound(WeaponId weapon, const engine::Vector3& position) {
    SoundManager* m = Active();
    if (!m) return;
    const auto shot = m->mWeaponShotSounds.find(weapon);
    if (shot == m->mWeaponShotSounds.end()) return;
    // With the default delay of 0.2, a shot at 10 s books its pump for 10.2 s. When all eight
    // slots are taken only the pump is lost; the shot below still plays.
    if (m->mWeaponPumpSounds.contains(weapon))
        for (auto& slot : m->mScheduledSoundsPool)
            if (!slot.time) {
                slot = ScheduledPumpSound{weapon, engine::Time::time() + m->_delayBeforePumpSound, position};
                break;
            }
    m->PlaySoundAtPosition(shot->second, position, 1.f);
}

void SoundManager::PlayFootstep(const engine::Vector3& position, bool isMine) {
    SoundManager* m = Active();
    if (!m) return;
    const engine::Camera* camera = m->mCamera.get();
    // The local player's step counts as distance 0 and so beats any remote one. Remote steps
    // compare squared distances, which keep the same order without a square root. With no camera
    // the value equals mDist, fails the strict test below and the step is ignored.
    const float dist = isMine ? 0.f : camera ? (position - camera->transform().position()).sqrMagnitude() : m->mDist;
    if (dist < m->mDist) {
        m->mDist = dist;
        m->mNearestFootstepPosition = position;
    }
}

void SoundManager::PlayHitAndGrunt(const engine::Vector3& position) {
    SoundManager* m = Active();
    if (!m) return;
    m->PlayRandom(m->_playerHitSounds, position);
    const float now = engine::Time::time();
    // After a grunt at 10 s the next needs a hit later than 12 s. The stored time starts at 0, so
    // none sounds until engine time has passed 2 s. The hit sound above has no such limit.
    if (now > m->mLastGruntSoundTime + kGruntInterval) {
        m->PlayRandom(m->_gruntSounds, position);
        m->mLastGruntSoundTime = now;
    }
}

void SoundManager::PlayDeathGrunt(const engine::Vector3& position) {
    if (SoundManager* m = Active()) m->PlayRandom(m->_playerDeathGrunts, position);
}

void SoundManager::PlayWallHitSound(const engine::Vector3& hitPoint) {
    SoundManager* m = Active();
    if (!m) return;
    const engine::Camera* camera = m->mCamera.get();
    if (!camera || engine::Vector3::Distance(hitPoint, camera->transform().position()) >= kWallHitDistance) return;
    m->PlayRandom(m->_wallHitSounds, hitPoint);
}

void SoundManager::PlayGrenadeHit(const engine::Vector3& position) {
    if (SoundManager* m = Active()) m->PlaySoundAtPosition(m->_grenadeTouchSound, position, m->grenadeHitVolume);
}

void SoundManager::PlayExplosion(const engine::Vector3& position) {
    if (SoundManager* m = Active()) m->PlaySoundAtPosition(m->_explosionSound, position, 1.f);
}

void SoundManager::LateUpdate() {
    const float now = engine::Time::time();
    for (auto slot = mScheduledSoundsPool.rbegin(); slot != mScheduledSoundsPool.rend(); ++slot) {
        if (!slot->time || now < *slot->time) continue;
        if (const auto pump = mWeaponPumpSounds.find(slot->weaponId); pump != mWeaponPumpSounds.end())
            PlaySoundAtPosition(pump->second, slot->position, 1.f);
        // The slot is freed even when no pump clip was found, or it would stay occupied for good.
        slot->time.reset();
    }
    // Distance 0 marks the local player's own step, which skips the interval. The lowest float as
    // the starting mLastTime lets the first remote step through.
    if (mNearestFootstepPosition && (now >= mLastTime + kFootstepInterval || mDist == 0.f)) {
        mLastTime = now;
        // The position in the order is static per client, so a new manager goes on where the last
        // one stopped. It runs from 0 to 15 and wraps.
        const auto clip = static_cast<std::size_t>(FootStepIdxs[static_cast<std::size_t>(*si % 16)]);
        *si = (*si + 1) % 16;
        // A scene with fewer footstep clips than the order reads stays silent on the missing ones.
        if (clip < _footStepSounds.size()) PlaySoundAtPosition(_footStepSounds[clip], *mNearestFootstepPosition, 1.f);
    }
    // This runs even when the interval held the step back: such a step is dropped, not played
    // late.
    mNearestFootstepPosition.reset();
    mDist = std::numeric_limits<float>::max();
}

}  // namespace torvex
