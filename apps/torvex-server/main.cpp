// torvex-server: the room service's server. One thread; ends cleanly on SIGINT and SIGTERM.
//
//   torvex-server [--port P] [--host ADDRESS] [--region CODE] [--max-clients N]
//
// Listens on every interface at port 27850 unless told otherwise.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/net/EnetServerTransport.h"
#include "engine/net/NetworkSettings.h"
#include "server/RelayServer.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

int Usage() {
    std::fprintf(stderr, "usage: torvex-server [--port P] [--host ADDRESS] [--region CODE] [--max-clients N]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string host;
    int port = engine::net::kDefaultServerPort;
    engine::net::server::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) port = std::atoi(argv[++i]);
        else if (arg == "--host" && hasValue) host = argv[++i];
        else if (arg == "--region" && hasValue) options.region = argv[++i];
        else if (arg == "--max-clients" && hasValue) options.maxClients = std::atoi(argv[++i]);
        else return Usage();
    }
    if (port <= 0 || port > 65535 || options.maxClients <= 0) return Usage();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    try {
        // ENet allows 4095 peers per host; a few spare slots let the server turn the surplus away politely.
        const int peers = std::min(4095, options.maxClients + 16);
        engine::net::EnetServerTransport transport(host, static_cast<std::uint16_t>(port), peers);
        engine::net::server::RelayServer server(transport, options);
        std::fprintf(stderr, "torvex-server listening on %s:%d\n", host.empty() ? "*" : host.c_str(), port);
        const auto start = std::chrono::steady_clock::now();
        while (!gStop) {
            transport.Wait(5);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            server.Service(elapsed.count());
        }
        const auto& stats = server.stats();
        std::fprintf(stderr, "torvex-server stopping: %llu messages in, %llu malformed, %llu rejected, %llu rate-limited\n",
                     stats.messagesReceived, stats.malformed, stats.rejected, stats.rateLimited);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvex-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
