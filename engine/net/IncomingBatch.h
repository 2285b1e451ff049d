#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::net {

// Gives back the messages of one received packet one at a time: a MessageBatch is split, any other
// packet is one message. A malformed batch is handed on whole as one message, so that its receiver's
// decoder drops and counts it like any other malformed message. The views point into the packet, which
// the caller keeps until Next() has returned false.
class IncomingBatch {
public:
    void Take(std::span<const std::uint8_t> packet);
    bool Next(std::span<const std::uint8_t>& message);
    bool empty() const { return next_ == messages_.size(); }

private:
    std::vector<std::span<const std::uint8_t>> messages_;
    std::size_t next_ = 0;
};

}  // namespace engine::net
