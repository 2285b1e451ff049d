#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ICollisionReceiver.h"
#include "game/foundation/Team.h"

namespace torvex {

class ExplosionPool;
class GrenadeIndicatorSystem;

// A thrown grenade, made from the template kTemplateName on every client by the throw handler of the
// thrower's shooting. Every client flies it from the same start, direction and network time of the
// throw, so it bounces locally everywhere and goes off at the same moment of the shared clock; only the
// thrower's client deals the damage, every client shows the explosion.
class Grenade final : public engine::Behaviour, public engine::ICollisionReceiver {
public:
    static constexpr const char* kTemplateName = "Grenade";
    static constexpr float kTrailDelay = 0.2f;              // seconds; keeps the trail from starting at the hand
    static constexpr float kBounceSoundSqrSpeed = 9.f;      // bounces faster than 3 units per second sound

    float _throwForce = 20.f;   // impulse per unit of throw direction
    float _range = 10.f;        // explosion radius
    int _damage = 33;           // at the centre
    float timeToExplode = 3.f;  // fuse in seconds of network time

    // Every client starts the same grenade from these values. A peer's start later than this client's
    // network clock is taken as now, so no detonation lies further ahead than the fuse; a throw with a
    // value that is not finite is dropped with its grenade.
    void Throw(const engine::Vector3& position, const engine::Vector3& direction, double startTime, int ownerId,
               Team ownerTeam);

    bool IsThrown() const { return mThrown; }
    const engine::Vector3& ThrowDirection() const { return mDirection; }
    int OwnerId() const { return mOwnerId; }
    Team OwnerTeam() const { return mOwnerTeam; }
    bool IsMine() const { return mIsMine; }
    double DetonationTime() const { return mDetonationTime; }
    float ThrowTime() const { return mThrowTime; }

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    static GrenadeIndicatorSystem* Indicators();

    bool mThrown = false;
    float mThrowTime = 0.f;   // engine time of the throw on this client
    int mOwnerId = 0;
    Team mOwnerTeam = Team::Unassigned;
    bool mIsMine = false;
    engine::Vector3 mDirection;
    double mDetonationTime = std::numeric_limits<double>::max();   // network clock
    float mSqrSpeedBeforeContact[2] = {0.f, 0.f};                   // of the last two physics steps

    // Looked up again whenever the handle reads null, so a later match scene finds its own.
    static inline engine::PerClient<engine::Handle<GrenadeIndicatorSystem>> sIndicators;
};

}  // namespace torvex
