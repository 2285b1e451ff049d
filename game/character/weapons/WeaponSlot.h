#pragma once
#include <cstdint>

namespace torvex {

// The armoury slot a weapon is equipped in.
enum class WeaponSlot : std::uint8_t {
    Primary = 0,
    Secondary = 1,
    Sniper = 2,
    Melee = 3,
};

}  // namespace torvex
