#pragma once
#include <memory>

#include "engine/net/Transport.h"

namespace engine::net {

// The client's connection over ENet (UDP): channel 0 reliable ordered, channel 1 unreliable sequenced.
// What is sent between two Flush calls goes out as MessageBatch packets, one per channel where it fits;
// received batches are handed out one message per Poll.
class EnetClientTransport final : public ClientTransport {
public:
    EnetClientTransport();
    ~EnetClientTransport() override;

    bool Connect(const std::string& host, std::uint16_t port) override;
    void Send(std::span<const std::uint8_t> bytes, Channel channel) override;
    bool Poll(TransportEvent& event) override;
    void Flush() override;
    void Disconnect() override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine::net
