#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/foundation/Team.h"

namespace torvex {

class RocketShooting;

// One rocket, flown by every client along the same straight path and placed by the network clock. Only
// the shooter's client probes ahead for enemies (and then tells the others at which fraction of the path
// it goes off) and deals the area damage.
class Rocket final : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "Rocket";
    static constexpr float kProbeSeconds = 0.4f;   // the probe looks this much flight ahead
    static constexpr float kShowDistance = 1.f;    // hidden until this far from the muzzle

    float _range = 30.f;           // the longest flight
    bool _playExplosionFX = true;
    float _speed = 10.f;           // units per second
    float _explosionRange = 10.f;
    int _damage = 50;

    engine::Handle<RocketShooting> Manager;

    // A path of no length or a speed of 0 or less makes a rocket that goes off in its first step, where
    // it was launched.
    void Launch(std::int16_t id, const engine::Vector3& origin, const engine::Vector3& direction, int ownerId,
                Team ownerTeam, double launchTime);
    // The fraction of the path at which the rocket goes off, brought into 0..1.
    void ExplodeAt(float t);
    void Explode();

    std::int16_t Id() const { return mId; }
    int OwnerId() const { return mOwnerId; }
    float ExplosionT() const { return mExplosionT; }
    float MaxDuration() const { return mMaxDuration; }
    const engine::Vector3& End() const { return mEnd; }

protected:
    void Update() override;

private:
    void SetShown(bool shown);

    std::int16_t mId = 0;
    float mExplosionT = 1.f;   // 1: at the end, also while no explosion point is known
    double mStartTime = 0.0;
    bool mIsMine = false;
    float mMaxDistance = 0.f;
    float mMaxDuration = 0.f;
    engine::Vector3 mOrigin, mEnd, mDirection;
    int mEnemiesLayerMask = 0;
    int mOwnerId = 0;
    Team mOwnerTeam = Team::Unassigned;
    bool mShown = false;
    bool mExploded = false;
};

}  // namespace torvex
