#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/Transport.h"

namespace engine::net {

// The server's ENet host. ENet allows at most 4095 peers per host.
class EnetServerTransport final : public ServerTransport {
public:
    // Listens on `host` ("" or "0.0.0.0": every interface) and `port`. Throws std::runtime_error when the
    // address cannot be bound.
    EnetServerTransport(const std::string& host, std::uint16_t port, int maxPeers);
    ~EnetServerTransport() override;

    bool Poll(TransportEvent& event) override;
    void Send(int peer, std::span<const std::uint8_t> bytes, Channel channel) override;
    void Flush() override;
    void Disconnect(int peer, int cause) override;

    // Waits up to `milliseconds` for network activity, for a server loop that has nothing else to do.
    void Wait(int milliseconds);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine::net
