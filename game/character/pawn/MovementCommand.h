#pragma once

namespace torvex {

// One frame of the local player's wishes, copied from the touch controls by LocalPlayerInput and
// consumed by PawnMovement in the same frame.
struct MovementCommand {
    float horizontal = 0.f;   // strafe, right positive, nominally -1..1
    float vertical = 0.f;     // forward positive, nominally -1..1
    float mouseX = 0.f;       // yaw change of this frame, degrees
    float mouseY = 0.f;       // pitch change of this frame, degrees, positive looks up
    bool jumpPressed = false; // held, not just pressed: holding it jumps again on each landing
};

}  // namespace torvex
