#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/net/Protocol.h"

namespace engine::net {

// Encodes and decodes protocol messages. Decode accepts only a whole, well-formed message within the
// limits of WireLimits.h (no trailing bytes, enumerations in range, names within their lengths); any
// other input gives nothing.
class MessageCodec {
public:
    static void Encode(const protocol::Message& message, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> Encode(const protocol::Message& message);
    static std::optional<protocol::Message> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine::net
