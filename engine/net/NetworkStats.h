#pragma once
#include <cstdint>

namespace engine::net {

// Counters of one client's traffic; what was dropped is counted, never fatal.
struct NetworkStats {
    std::uint64_t messagesSent = 0;
    std::uint64_t messagesReceived = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t malformedDropped = 0;    // bytes that did not decode
    std::uint64_t rejectedDropped = 0;     // decoded, but not acceptable (unknown call name, wrong argument types...)
    std::uint64_t unknownViewDropped = 0;  // for a network object this client does not have
};

}  // namespace engine::net
