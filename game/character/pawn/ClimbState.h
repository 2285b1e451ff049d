#pragma once
#include <cstdint>

namespace torvex {

// What a pawn on a ladder is doing; the state stream carries only whether it climbs up.
enum class ClimbState : std::uint8_t {
    NotClimbing = 0,
    Up = 1,
    Down = 2,
    Idle = 3,
};

}  // namespace torvex
