#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/Transport.h"

namespace engine::net {

// The server's ENet host. ENet allows at most 4095 peers per host.
// Everything sent to one client between two Flush calls (one service pass) goes out as MessageBatch
// packets, one per channel where it fits in a datagram, so a busy room costs a datagram per client and
// pass rather than one per message. A pass takes a bounded number of packets, so that what the clients
// are owed is not held back for long. Received batches are handed out one message per Poll. A pass reads
// the socket until it is empty and no further (each read walks every peer): once Poll has returned false,
// what arrives later waits for the next pass, after Flush.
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

    // The port it listens on (the one the system chose when it was made with port 0).
    std::uint16_t port() const;

    // UDP datagrams the host has sent and received since it was made (ENet's counters), for benchmarks.
    std::uint64_t datagramsSent() const;
    std::uint64_t datagramsReceived() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine::net
