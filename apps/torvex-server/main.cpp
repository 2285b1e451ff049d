// torvex-server: the room service's server. One thread per host; ends cleanly on SIGINT and SIGTERM.
//
//   torvex-server [--port P] [--host ADDRESS] [--region CODE] [--max-clients N] [--hosts H]
//
// Listens on every interface at port 27850 unless told otherwise. With --hosts H it runs H ENet hosts on
// ports P to P+H-1, one lobby over all of them (clients connect to P and are sent on to their room's host).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/NetworkSettings.h"
#include "server/Lobby.h"
#include "server/RelayHost.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// ENet allows 4095 peers per host.
constexpr int kMaxPeersPerHost = 4095;
constexpr int kMaxHosts = 64;

int Usage() {
    std::fprintf(stderr, "usage: torvex-server [--port P] [--host ADDRESS] [--region CODE] [--max-clients N] [--hosts H]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace engine::net::server;
    std::string host;
    int port = engine::net::kDefaultServerPort;
    int hosts = 1;
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) port = std::atoi(argv[++i]);
        else if (arg == "--host" && hasValue) host = argv[++i];
        else if (arg == "--region" && hasValue) options.region = argv[++i];
        else if (arg == "--max-clients" && hasValue) options.maxClients = std::atoi(argv[++i]);
        else if (arg == "--hosts" && hasValue) hosts = std::atoi(argv[++i]);
        else return Usage();
    }
    if (port <= 0 || port + hosts - 1 > 65535 || options.maxClients <= 0 || hosts < 1 || hosts > kMaxHosts) return Usage();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    try {
        std::vector<std::uint16_t> ports;
        for (int h = 0; h < hosts; ++h) ports.push_back(static_cast<std::uint16_t>(port + h));
        Lobby lobby(ports);
        // A few spare slots on each host let the server turn the surplus away politely.
        const int peers = std::min(kMaxPeersPerHost, options.maxClients + 16);
        std::vector<std::unique_ptr<RelayHost>> relays;
        for (int h = 0; h < hosts; ++h)
            relays.push_back(std::make_unique<RelayHost>(host, ports[h], peers, options, hosts > 1 ? &lobby : nullptr, h));
        std::fprintf(stderr, "torvex-server listening on %s:%d%s\n", host.empty() ? "*" : host.c_str(), port,
                     hosts > 1 ? (" to " + std::to_string(port + hosts - 1)).c_str() : "");
        const auto start = std::chrono::steady_clock::now();
        auto clock = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (auto& relay : relays)
            threads.emplace_back([&, r = relay.get()] {
                while (!stop.load(std::memory_order_relaxed)) r->Turn(clock);
            });
        while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
        for (auto& t : threads) t.join();
        ServerStats total;
        for (auto& relay : relays) {
            const ServerStats& s = relay->server().stats();
            total.messagesReceived += s.messagesReceived;
            total.malformed += s.malformed;
            total.rejected += s.rejected;
            total.rateLimited += s.rateLimited;
        }
        std::fprintf(stderr, "torvex-server stopping: %llu messages in, %llu malformed, %llu rejected, %llu rate-limited\n",
                     total.messagesReceived, total.malformed, total.rejected, total.rateLimited);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvex-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
