/*
 * Checks that messages held during a tick come out of one release unchanged, each on its own
 * channel and in order. A recording transport stands in for the network, and two rounds over the
 * same object show that a release leaves it empty and ready for use again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "server/HeldTraffic.h"

using engine::net::Channel;
using engine::net::server::HeldTraffic;

namespace {
using Bytes = std::vector<std::uint8_t>;

struct RecordingTransport final : engine::net::ServerTransport {
    std::vector<std::pair<Bytes, Channel>> sent;
    bool Poll(engine::net::TransportEvent&) override { return false; }
    // Copies the bytes, because a span does not own them and the buffer behind it may be reused
    // before the test compares.
    void Send(int, std::span<const std::uint8_t> bytes, Channel channel) override { sent.emplace_back(Bytes(bytes.begin(), bytes.end()), channel); }
    void Flush() override {}
    void Disconnect(int, int) override {}
};
}  // namespace

TEST(HeldTraffic, ReleasesEveryMessageWholeOnItsChannelInTheOrderItWasHeld) {
    const std::vector<std::pair<Bytes, Channel>> held = {
        {Bytes{1, 2, 3}, Channel::Reliable},
        {Bytes{}, Channel::Unreliable},
        {Bytes(5000, 7), Channel::Unreliable},   // beyond what is kept between ticks
        {Bytes{9}, Channel::Reliable},
    };
    HeldTraffic traffic;
    RecordingTransport transport;
    for (int tick = 0; tick < 2; ++tick) {   // the second tick reuses (or gives back) the first one's buffer
        for (const auto& [bytes, channel] : held) traffic.Add(bytes, channel);
        EXPECT_FALSE(traffic.empty());
        transport.sent.clear();
        traffic.Release(transport, 1);
        EXPECT_EQ(transport.sent, held) << "tick " << tick;
        EXPECT_TRUE(traffic.empty());
    }
}
