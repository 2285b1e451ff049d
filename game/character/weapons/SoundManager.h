#pragma once
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "game/character/weapons/WeaponId.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace torvex {

// The match scene's one source of combat sound placed in the world: a fixed pool of one-shot sources
// for shots (with the pump of pump-action weapons a moment later), the nearest footstep of the frame,
// hits and rate-limited grunts, death grunts, wall hits near the camera, grenade bounces and
// explosions. It never fails loudly: without a free source or without a clip a sound is dropped, and
// nothing is made while sounds play.
class SoundManager final : public engine::Behaviour {
public:
    static constexpr int PoolSize = 20;
    static constexpr int kPumpSlots = 8;
    static constexpr float kGruntInterval = 2.f;      // seconds between grunts at the least
    static constexpr float kFootstepInterval = 0.2f;  // seconds between remote footsteps at the least
    static constexpr float kWallHitDistance = 5.f;    // wall hits are heard only nearer the camera than this
    static constexpr std::array<int, 16> FootStepIdxs{0, 1, 0, 2, 1, 0, 1, 2, 0, 1, 0, 1, 0, 2, 1, 2};

    using Clip = engine::AssetRef<engine::AudioClip>;

    engine::Handle<engine::GameObject> _fpsWeaponParent;   // the first-person models' clips are collected from it
    std::vector<Clip> _footStepSounds;                    // indexes 0, 1 and 2 are used
    std::string _oneShotTemplate;                         // template holding the pool's audio source settings
    Clip _explosionSound;
    Clip _grenadeTouchSound;
    std::vector<Clip> _gruntSounds;
    std::vector<Clip> _playerHitSounds;
    std::vector<Clip> _playerDeathGrunts;
    std::vector<Clip> _wallHitSounds;
    float _delayBeforePumpSound = 0.2f;
    float grenadeHitVolume = 0.5f;

    // The manager of the current match scene, or null.
    static SoundManager* Instance() { return sInstance->get(); }

    // These do nothing without a manager or while it is disabled.
    static void PlayShotSound(WeaponId weapon, const engine::Vector3& position);
    static void PlayFootstep(const engine::Vector3& position, bool isMine);
    static void PlayHitAndGrunt(const engine::Vector3& position);
    static void PlayDeathGrunt(const engine::Vector3& position);
    static void PlayWallHitSound(const engine::Vector3& hitPoint);
    static void PlayGrenadeHit(const engine::Vector3& position);
    static void PlayExplosion(const engine::Vector3& position);

    const std::vector<engine::Handle<engine::AudioSource>>& Pool() const { return mAudioSourcePool; }
    int ScheduledPumpSounds() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct ScheduledPumpSound {
        WeaponId weaponId = WeaponId::CQ16;
        std::optional<float> time;   // engine time to play at; none while the slot is free
        engine::Vector3 position;
    };

    static SoundManager* Active();
    void PlaySoundAtPosition(const Clip& clip, const engine::Vector3& point, float volume);
    void PlayRandom(const std::vector<Clip>& clips, const engine::Vector3& point);

    engine::Handle<engine::Camera> mCamera;
    std::vector<engine::Handle<engine::AudioSource>> mAudioSourcePool;
    std::array<ScheduledPumpSound, kPumpSlots> mScheduledSoundsPool{};
    std::map<WeaponId, Clip> mWeaponShotSounds;
    std::map<WeaponId, Clip> mWeaponPumpSounds;
    float mLastGruntSoundTime = 0.f;
    std::optional<engine::Vector3> mNearestFootstepPosition;
    float mDist = std::numeric_limits<float>::max();
    float mLastTime = std::numeric_limits<float>::lowest();

    static inline engine::PerClient<engine::Handle<SoundManager>> sInstance;
    static inline engine::PerClient<int> si{0};
};

}  // namespace torvex
