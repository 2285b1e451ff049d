/*
 * Stores received poses as timestamped snapshots in an interpolator, which decides whether a
 * timestamp is accepted and which can blend two of them through InterpolateTo.
 */
#include "game/character/pawn/EntityInterpolation.h"

#include "engine/math/Mathf.h"

namespace torvex {

void EntityInterpolation::EntityState::InterpolateTo(const EntityState& next, float t, EntityState& result) const {
    result.timestamp = timestamp + (next.timestamp - timestamp) * t;
    result.position = engine::Vector3::Lerp(position, next.position, t);
    // From 350 to 10 degrees, halfway is 0 and not the 180 a plain blend would give.
    result.yaw = engine::Mathf::LerpAngle(yaw, next.yaw, t);
    result.pitch = engine::Mathf::LerpAngle(pitch, next.pitch, t);
    result.jumping = t > 0.9f ? next.jumping : jumping;
}

EntityInterpolation::EntityInterpolation(int size) : mInterpolator(size, [] { return EntityState{}; }) {}

bool EntityInterpolation::TryAddState(float timestamp, const engine::Vector3& position, float yaw, float pitch,
                                      bool jumping) {
    // The ring reuses its entries, so every field is written below; one left out could keep an
    // older snapshot's value.
    EntityState* state = mInterpolator.TryAddState(timestamp);
    if (!state) return false;
    state->position = position;
    state->yaw = yaw;
    state->pitch = pitch;
    state->jumping = jumping;
    return true;
}

}  // namespace torvex
