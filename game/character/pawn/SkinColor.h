#pragma once
#include <cstdint>

namespace torvex {

// The first element of a pawn's instantiation data. The spawner always passes Black; nothing reads it.
enum class SkinColor : std::uint8_t { White = 0, Black = 1 };

}  // namespace torvex
