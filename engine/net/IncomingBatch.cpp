/*
 * Turns each received packet into messages handed out one per Next call; a packet that is no
 * batch, or does not split, counts as one message.
 */
#include "engine/net/IncomingBatch.h"

#include "engine/net/MessageBatch.h"

namespace engine::net {

void IncomingBatch::Take(std::span<const std::uint8_t> packet) {
    next_ = 0;
    if (MessageBatch::IsBatch(packet) && MessageBatch::Split(packet, messages_)) return;
    messages_.assign(1, packet);
}

bool IncomingBatch::Next(std::span<const std::uint8_t>& message) {
    if (empty()) return false;
    message = messages_[next_++];
    return true;
}

}  // namespace engine::net
