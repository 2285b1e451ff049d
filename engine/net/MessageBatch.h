#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::net {

// Several encoded messages in one transport packet, so that a connection that is owed many small messages
// in one service pass gets them in one datagram instead of one datagram each. Layout: kTag, then for every
// message its length (a LEB128 length, as in the wire format) and its bytes. A packet that does not start
// with kTag is one message on its own; kTag is not the type of any message, so a batch never decodes as one.
class MessageBatch {
public:
    static constexpr std::uint8_t kTag = 0x7f;
    // A batch is closed before it grows past this, so that with ENet's headers it fits one datagram of the
    // default 1400-byte MTU and is never fragmented. A message larger than this travels alone.
    static constexpr std::size_t kTargetBytes = 1200;

    static bool IsBatch(std::span<const std::uint8_t> packet) { return !packet.empty() && packet[0] == kTag; }

    // Appends one encoded message to `batch`, starting the batch when it is empty. The caller keeps the
    // batch within kTargetBytes (see OutgoingBatch).
    static void Append(std::vector<std::uint8_t>& batch, std::span<const std::uint8_t> message);
    // Bytes Append adds for a message of `size` bytes (its length prefix included).
    static std::size_t FramedSize(std::size_t size);

    // The messages of a batch in order, as views into it. A batch that is not whole and well formed (a
    // length past the end, an empty or over-long message, nothing after the tag, over the message size
    // limit) gives false and leaves `messages` empty: the packet is then one malformed message to its
    // receiver, dropped and counted like any other.
    static bool Split(std::span<const std::uint8_t> batch, std::vector<std::span<const std::uint8_t>>& messages);
};

}  // namespace engine::net
