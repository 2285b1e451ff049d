#pragma once
#include <string>

namespace engine::net::server {

struct ServerOptions {
    std::string region = "local";
    int maxClients = 4000;              // beyond it a new client is turned away with DisconnectCause::ServiceFull
    double messagesPerSecond = 400.0;   // each client's steady allowance...
    double messageBurst = 800.0;        // ...and how far it may run ahead of it
    int floodLimit = 400;               // messages dropped for rate before the client is disconnected
    double lobbyStatsInterval = 5.0;    // seconds between player/room counts sent to the lobby
};

// What the server has dropped and why; nothing a client sends can do more than add to these.
struct ServerStats {
    unsigned long long messagesReceived = 0;
    unsigned long long messagesSent = 0;
    unsigned long long malformed = 0;     // did not decode
    unsigned long long rejected = 0;      // decoded but not allowed (forged sender, foreign properties, ...)
    unsigned long long rateLimited = 0;   // dropped for rate
    unsigned long long floodDisconnects = 0;
};

}  // namespace engine::net::server
