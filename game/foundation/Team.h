#pragma once
#include <cstdint>

namespace torvex {

// The side of a player, a spawn point, a score or a shot. Stored in 8 bits on the wire and in properties.
enum class Team : std::uint8_t { Unassigned = 0, Alpha = 1, Beta = 2 };

}  // namespace torvex
