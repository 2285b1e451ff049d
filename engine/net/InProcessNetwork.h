#pragma once
#include <cstdint>
#include <memory>

#include "engine/net/Transport.h"

namespace engine::net {

// A deterministic network inside one process, for tests: one server end and any number of client ends.
// Nothing moves on its own: Advance(seconds) is one tick of the harness, and a packet is delivered once
// both its delay in ticks and its delay in seconds have passed. Packets of one direction of one
// connection arrive in the order sent; the server end takes everything in the order it was sent, across
// connections, at constant work per packet. Loss applies to the unreliable channel only (the reliable
// channel stands for one that retransmits), drawn from a seeded generator.
class InProcessNetwork {
public:
    explicit InProcessNetwork(std::uint64_t seed = 1);
    ~InProcessNetwork();
    InProcessNetwork(const InProcessNetwork&) = delete;
    InProcessNetwork& operator=(const InProcessNetwork&) = delete;

    // The one server end. Clients that connect before it exists fail to connect.
    std::unique_ptr<ServerTransport> CreateServer();
    std::unique_ptr<ClientTransport> CreateClient();

    void Advance(double seconds);
    void SetDelay(double seconds);
    void SetDelayTicks(int ticks);
    void SetUnreliableLoss(double probability);

    std::uint64_t packetsSent() const;
    std::uint64_t packetsLost() const;

    struct Hub;

private:
    std::shared_ptr<Hub> hub_;
};

}  // namespace engine::net
