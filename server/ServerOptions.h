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
    // clients sent it: the datagrams out stay within members x this rate, and so do the acknowledgements
    // the members return for the reliable ones. The game's send and stream rate: its clients send on whole
    // sixths of the room's clock and the ticks fall 42 ms after them (ServerRoom::kRelayDelay), so what
    // they send waits 42 ms, as it would on any faster tick; a client sending at times of its own waits
    // up to a tick (167 ms), inside the 0.4 s playback delay.
    double relayTicksPerSecond = 6.0;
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
