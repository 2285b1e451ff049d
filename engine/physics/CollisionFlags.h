#pragma once
#include <cstdint>

namespace engine {

// Which parts of a character controller's capsule touched something during its most recent move.
enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when `flags` has every bit of `flag`.
constexpr bool HasCollisionFlag(CollisionFlags flags, CollisionFlags flag) {
    return flag != CollisionFlags::None && (flags & flag) == flag;
}

}  // namespace engine
