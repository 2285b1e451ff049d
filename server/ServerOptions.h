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
    // What a room's members are owed goes out on the room's own ticks, this many a second, whenever its
    // clients sent it: the datagrams out stay within members x this rate. At least the clients' stream
    // rate; twice the game's send and stream rate (6), so the wait (83 ms at most) stays well inside the
    // 0.4 s playback delay. The ticks fall half a tick (42 ms) after whole fractions of the room's clock,
    // where the clients' send ticks are (the client library sends on the same clock): what a room's
    // clients sent together has arrived by then and goes on to each member in one datagram.
    double relayTicksPerSecond = 12.0;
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
