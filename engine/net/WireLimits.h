#pragma once
#include <cstddef>

namespace engine::net {

// Limits of the wire format. Everything a peer sends is checked against them before it is used, so a
// hostile or broken peer can cost at most one message's worth of memory and work.
inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;   // one message, encoded
inline constexpr std::size_t kMaxTextBytes = 1024;           // a string, a property key or a call name
inline constexpr std::size_t kMaxNameBytes = 64;             // call names, template names, nicknames, room names
inline constexpr std::size_t kMaxContainerItems = 4096;      // entries of one array, map or byte array... per level
inline constexpr std::size_t kMaxByteArrayBytes = 16 * 1024;
inline constexpr int kMaxValueDepth = 8;                     // nesting of arrays and maps
inline constexpr std::size_t kMaxValuesPerMessage = 8192;    // every value of one message, nested ones included
inline constexpr std::size_t kMaxTargetPlayers = 64;

}  // namespace engine::net
