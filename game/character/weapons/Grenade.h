#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/foundation/Team.h"

namespace torvex {

// A thrown grenade, made from the template kTemplateName on every client by the throw handler of the
// thrower's shooting. So far it only takes its throw: it stands where it was thrown from and remembers
// the throw's direction, owner, side and the network time of its detonation, and goes away at that
// time; its flight and explosion are still to come.
class Grenade final : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "Grenade";

    float timeToExplode = 3.f;   // fuse in seconds of network time

    // Every client starts the same grenade from these values, so the detonation agrees everywhere.
    void Throw(const engine::Vector3& position, const engine::Vector3& direction, double startTime, int ownerId,
               Team ownerTeam);

    bool IsThrown() const { return mThrown; }
    const engine::Vector3& ThrowDirection() const { return mDirection; }
    int OwnerId() const { return mOwnerId; }
    Team OwnerTeam() const { return mOwnerTeam; }
    bool IsMine() const { return mIsMine; }
    double DetonationTime() const { return mDetonationTime; }
    float ThrowTime() const { return mThrowTime; }

protected:
    void Update() override;

private:
    bool mThrown = false;
    float mThrowTime = 0.f;   // engine time of the throw on this client
    int mOwnerId = 0;
    Team mOwnerTeam = Team::Unassigned;
    bool mIsMine = false;
    engine::Vector3 mDirection;
    double mDetonationTime = std::numeric_limits<double>::max();   // network clock
};

}  // namespace torvex
