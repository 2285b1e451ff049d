#pragma once
#include <cstdint>

namespace torvex {

// The codes of the game's raised events. Each travels as an array whose element 0 is the view id
// (32-bit) of the pawn it is about, followed by the event's own fields.
enum class NetEvent : std::uint8_t {
    TakeDamage = 0,
    Killed = 1,
    Shot = 2,
    Throw = 3,
    Reload = 4,
    ShotWithWallHit = 5,
};

}  // namespace torvex
