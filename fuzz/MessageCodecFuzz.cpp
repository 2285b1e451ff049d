// Feeds arbitrary bytes to the wire decoder, as a hostile peer would. Beyond "no crash, no sanitizer
// report", a message that decodes must encode to bytes that decode again and encode the same: the
// decoder accepts nothing the encoder cannot say (keys out of order are the one allowed difference
// between the input and its re-encoding, which is why the input itself is not compared).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/net/MessageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::net::MessageCodec;
    const auto message = MessageCodec::Decode(std::span<const std::uint8_t>(data, size));
    if (!message) return 0;
    const std::vector<std::uint8_t> encoded = MessageCodec::Encode(*message);
    const auto again = MessageCodec::Decode(encoded);
    if (!again) std::abort();
    if (MessageCodec::Encode(*again) != encoded) std::abort();
    return 0;
}
