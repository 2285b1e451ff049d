#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/net/Transport.h"

namespace engine::net::server {

// The encoded messages owed to one connection until its room's next relay tick, in the order they were
// relayed. The buffer is kept between ticks, so steady traffic does not allocate; a burst's (a tick held
// up by a stall) is given back, so that thousands of connections do not each keep their worst tick.
// Each message is kept behind a small header (its size and channel) in one buffer: a relay adds a message
// to every member of a room, and one buffer per member is one place in memory to reach, not two.
class HeldTraffic {
public:
    bool empty() const { return bytes_.empty(); }

    void Add(std::span<const std::uint8_t> message, Channel channel) {
        const auto size = static_cast<std::uint32_t>(message.size());
        const std::size_t at = bytes_.size();
        bytes_.resize(at + kHeaderBytes + message.size());
        std::memcpy(bytes_.data() + at, &size, sizeof size);
        bytes_[at + sizeof size] = static_cast<std::uint8_t>(channel);
        if (!message.empty()) std::memcpy(bytes_.data() + at + kHeaderBytes, message.data(), message.size());
    }

    // Hands everything held to `transport` for `peer`, in order, and forgets it.
    void Release(ServerTransport& transport, int peer) {
        const std::span<const std::uint8_t> all(bytes_);
        for (std::size_t at = 0; at < all.size();) {
            std::uint32_t size = 0;
            std::memcpy(&size, all.data() + at, sizeof size);
            const auto channel = static_cast<Channel>(all[at + sizeof size]);
            transport.Send(peer, all.subspan(at + kHeaderBytes, size), channel);
            at += kHeaderBytes + size;
        }
        Clear();
    }

    void Clear() {
        if (bytes_.capacity() > kKeptBytes) bytes_ = {};
        bytes_.clear();
    }

private:
    static constexpr std::size_t kHeaderBytes = sizeof(std::uint32_t) + 1;
    static constexpr std::size_t kKeptBytes = 4096;   // a tick of a full room is about 500 bytes
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::net::server
