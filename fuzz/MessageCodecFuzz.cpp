// Feeds arbitrary bytes to the wire decoders, as a hostile peer would: once as one message, and once as
// a received packet (a message batch is split and each of its messages decoded). Beyond "no crash, no
// sanitizer report", a message that decodes must encode to bytes that decode again and encode the same:
// the decoder accepts nothing the encoder cannot say (keys out of order are the one allowed difference
// between the input and its re-encoding, which is why the input itself is not compared). A batch that
// splits must split the same once its messages are batched again (only its length prefixes may differ).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/net/IncomingBatch.h"
#include "engine/net/MessageBatch.h"
#include "engine/net/MessageCodec.h"

namespace {

using engine::net::MessageBatch;
using engine::net::MessageCodec;
using Bytes = std::span<const std::uint8_t>;

void CheckMessage(Bytes bytes) {
    const auto message = MessageCodec::Decode(bytes);
    if (!message) return;
    const std::vector<std::uint8_t> encoded = MessageCodec::Encode(*message);
    const auto again = MessageCodec::Decode(encoded);
    if (!again) std::abort();
    if (MessageCodec::Encode(*again) != encoded) std::abort();
}

void CheckBatch(Bytes packet) {
    std::vector<Bytes> parts;
    if (!MessageBatch::Split(packet, parts)) {
        if (!parts.empty()) std::abort();
        return;
    }
    std::vector<std::uint8_t> rebuilt;
    for (Bytes part : parts) MessageBatch::Append(rebuilt, part);
    std::vector<Bytes> again;
    if (!MessageBatch::Split(rebuilt, again) || again.size() != parts.size()) std::abort();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!std::equal(parts[i].begin(), parts[i].end(), again[i].begin(), again[i].end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, size);
    CheckMessage(input);
    CheckBatch(input);
    engine::net::IncomingBatch incoming;
    incoming.Take(input);
    for (Bytes message; incoming.Next(message);) {
        if (message.data() < input.data() || message.data() + message.size() > input.data() + input.size()) std::abort();
        if (message.data() != input.data()) CheckMessage(message);   // the whole input was checked above
    }
    return 0;
}
