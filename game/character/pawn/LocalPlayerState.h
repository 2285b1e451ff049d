#pragma once
#include "engine/core/PerClient.h"

namespace torvex {

// The few values of the local player that views and other components read every frame, kept where
// no reader needs to find the pawn first.
struct LocalPlayerState {
    LocalPlayerState() = delete;

    // Units per second over the ground, written by the movement each step; read by the weapon bob.
    static inline engine::PerClient<float> HorizontalVelocity{0.f};
    // Written by the movement each step and cleared by shooting at attach.
    static inline engine::PerClient<bool> IsGrounded{false};
    // Aiming through a scope; written by shooting, slows looking and walking down.
    static inline engine::PerClient<bool> IsSniping{false};
    // The weapon in hand has a bullet left in the clip or the reserve.
    static inline engine::PerClient<bool> AmmoAvailable{false};
    // Written by the first-person weapon view.
    static inline engine::PerClient<bool> BobbingAllowed{false};
};

}  // namespace torvex
