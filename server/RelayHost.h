#pragma once
#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdint>
#include <string>

#include "engine/net/EnetServerTransport.h"
#include "server/Lobby.h"
#include "server/RelayServer.h"

namespace engine::net::server {

// One ENet host and the relay core that serves it, driven by one thread: torvex-server runs one per port.
// A pass costs ENet a walk over every peer of the host whatever it carries, so passes are paced by the
// rooms' relay ticks, which fall on a few phases of the tick period (RelayPhases): when a tick is due
// within kMaxWaitSeconds the loop sleeps until it, and what arrives meanwhile waits in the socket for that
// pass (it is held for its room's tick anyway). Only with no tick that near does arriving traffic start a
// pass, never sooner than minPassSeconds after the last one, so a client outside a room is answered within
// a few milliseconds either way.
class RelayHost {
public:
    static constexpr double kMaxWaitSeconds = 0.005;
    double minPassSeconds = 0.001;   // benchmarks try others

    RelayHost(const std::string& address, std::uint16_t port, int maxPeers, ServerOptions options,
              Lobby* lobby = nullptr, int index = 0)
        : transport_(address, port, maxPeers), server_(transport_, std::move(options), lobby, index) {}

    // One pass at server time `clock()` (seconds), after the pacing wait. Returns the seconds the pass
    // itself took (the wait excluded).
    template <class Clock>
    double Turn(Clock&& clock) {
        const double sinceLast = clock() - lastPass_;
        if (sinceLast < minPassSeconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(minPassSeconds - sinceLast));
        const double untilTick = server_.NextRelayTick() - clock();
        if (untilTick > kMaxWaitSeconds) transport_.Wait(static_cast<int>(kMaxWaitSeconds * 1000.0));
        else if (untilTick > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(untilTick));
        const auto start = std::chrono::steady_clock::now();
        lastPass_ = clock();
        server_.Service(lastPass_);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    EnetServerTransport& transport() { return transport_; }
    RelayServer& server() { return server_; }

private:
    EnetServerTransport transport_;
    RelayServer server_;
    double lastPass_ = -1.0;
};

}  // namespace engine::net::server
