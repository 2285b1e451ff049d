/*
 * Builds and splits packets that carry several messages, each behind a LEB128 length.
 */
#include "engine/net/MessageBatch.h"

#include "engine/net/WireLimits.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

namespace engine::net {

void MessageBatch::Append(std::vector<std::uint8_t>& batch, std::span<const std::uint8_t> message) {
    if (batch.empty()) batch.push_back(kTag);
    WireWriter(batch).Length(message.size());
    batch.insert(batch.end(), message.begin(), message.end());
}

// LEB128 holds seven bits per byte: 127 needs one prefix byte, while 200 leaves 1 after the shift
// and needs two, giving 202.
std::size_t MessageBatch::FramedSize(std::size_t size) {
    std::size_t prefix = 1;
    for (std::size_t v = size >> 7; v; v >>= 7) ++prefix;
    return prefix + size;
}

bool MessageBatch::Split(std::span<const std::uint8_t> batch, std::vector<std::span<const std::uint8_t>>& messages) {
    messages.clear();
    if (!IsBatch(batch) || batch.size() > kMaxMessageBytes) return false;
    WireReader reader(batch.subspan(1));
    // A tag with nothing after it is no batch.
    bool whole = !reader.atEnd();
    while (whole && !reader.atEnd()) {
        const std::size_t size = reader.Length(kMaxMessageBytes);
        const auto message = reader.Bytes(size);
        whole = reader.ok() && !message.empty();
        if (whole) messages.push_back(message);
    }
    // One bad message discards the views already collected, so a caller never handles half a
    // batch.
    if (!whole) messages.clear();
    return whole;
}

}  // namespace engine::net
