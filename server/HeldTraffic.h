#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/Transport.h"

namespace engine::net::server {

// The encoded messages owed to one connection until its room's next relay tick, in the order they were
// relayed. The buffers are kept between ticks, so steady traffic does not allocate; a burst's (a tick held
// up by a stall) is given back, so that thousands of connections do not each keep their worst tick.
class HeldTraffic {
public:
    bool empty() const { return entries_.empty(); }

    void Add(std::span<const std::uint8_t> message, Channel channel) {
        entries_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(message.size()), channel});
        bytes_.insert(bytes_.end(), message.begin(), message.end());
    }

    // Hands everything held to `transport` for `peer`, in order, and forgets it.
    void Release(ServerTransport& transport, int peer) {
        const std::span<const std::uint8_t> all(bytes_);
        for (const Entry& e : entries_) transport.Send(peer, all.subspan(e.offset, e.size), e.channel);
        Clear();
    }

    void Clear() {
        if (bytes_.capacity() > kKeptBytes) {
            bytes_ = {};
            entries_ = {};
        }
        bytes_.clear();
        entries_.clear();
    }

private:
    static constexpr std::size_t kKeptBytes = 4096;   // a tick of a full room is about 300 bytes
    struct Entry {
        std::uint32_t offset, size;
        Channel channel;
    };
    std::vector<std::uint8_t> bytes_;
    std::vector<Entry> entries_;
};

}  // namespace engine::net::server
