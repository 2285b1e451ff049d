#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "game/foundation/Team.h"

namespace engine {
class Collider;
}

namespace torvex {

// Area damage of grenades and rockets, dealt only on the client of the player who caused it: every
// receiver in the sphere with a clear line from 2 units above the centre takes the full damage up to 3
// units, falling linearly to 0 at the range.
class ExplosionDamage final : public engine::Behaviour {
public:
    static constexpr int kBufferSize = 100;           // receivers considered per explosion
    static constexpr float kFullDamageDistance = 3.f;
    static constexpr float kSightLift = 2.f;          // the line of sight starts this far above the centre

    // Nothing unless ownerId is the local player's id.
    static void Damage(const engine::Vector3& position, float range, int damage, int ownerId, Team ownerTeam,
                       bool isGrenade);
    void DealDamage(float range, int damage, int ownerId, Team ownerTeam, bool isGrenade);

    // The damage at `distance` from the centre of an explosion of `range`: 0 beyond the range even when
    // that is shorter than the full-damage distance.
    static int DamageAt(float distance, float range, int damage);

private:
    // The query's slots; each explosion copies what it found before it deals anything, so an explosion
    // set off by another's damage cannot overwrite the list the first is still walking.
    static inline engine::PerClient<std::array<engine::Collider*, kBufferSize>> sBuffer;
};

}  // namespace torvex
