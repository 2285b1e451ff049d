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
// A pass costs ENet a walk over every peer slot of the host whatever it carries, so passes are paced: one
// starts when traffic arrives or a room's relay tick is due (at most kMaxWaitMs later), and never sooner
// than minPassSeconds after the last one; what arrives in between waits in the socket (it is held for its
// room's tick anyway).
class RelayHost {
public:
    static constexpr int kMaxWaitMs = 5;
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
        const int waitMs = untilTick <= 0.0 ? 0 : static_cast<int>(std::min(untilTick * 1000.0, double(kMaxWaitMs)));
        if (waitMs > 0) transport_.Wait(waitMs);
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
