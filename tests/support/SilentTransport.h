#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/net/Transport.h"

namespace torvex::test {

// A server that is never reached and never refuses: the connection stays "connecting".
class SilentTransport final : public engine::net::ClientTransport {
public:
    bool Connect(const std::string&, std::uint16_t) override { return true; }
    void Send(std::span<const std::uint8_t>, engine::net::Channel) override {}
    bool Poll(engine::net::TransportEvent&) override { return false; }
    void Flush() override {}
    void Disconnect() override {}
};

}  // namespace torvex::test
