#pragma once
#include "engine/math/Vector3.h"
#include "game/foundation/IInterpolatable.h"
#include "game/foundation/Interpolator.h"
#include "game/foundation/State.h"

namespace torvex {

// The received poses of one remote pawn, kept in a preallocated ring and blended for playback.
class EntityInterpolation {
public:
    struct EntityState : State, IInterpolatable<EntityState> {
        engine::Vector3 position;
        float yaw = 0.f;     // degrees
        float pitch = 0.f;   // degrees, positive looks down
        bool jumping = false;

        // Position linearly, the angles the shorter way round; a jump shows from 0.9 of the way on.
        void InterpolateTo(const EntityState& next, float t, EntityState& result) const override;
    };

    explicit EntityInterpolation(int size);

    // False when the timestamp is older than the newest kept snapshot (equal ones are kept).
    bool TryAddState(float timestamp, const engine::Vector3& position, float yaw, float pitch, bool jumping);
    // The blend at `timestamp`, or the oldest or newest snapshot outside the kept range; false when empty.
    bool TryGetState(float timestamp, EntityState& result) { return mInterpolator.TryGetState(timestamp, result); }

private:
    Interpolator<EntityState> mInterpolator;
};

}  // namespace torvex
