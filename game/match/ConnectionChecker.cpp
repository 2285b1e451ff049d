/*
 * Composes one status line from the network client's state, region and player count, and writes it
 * to a string variable from an endless routine begun in Start.
 */
#include "game/match/ConnectionChecker.h"

#include <algorithm>
#include <cctype>

#include "engine/net/Network.h"

namespace torvex {

namespace {
std::string PlayersText(int playersOnline) {
    // A count of 0 or below becomes 1 and takes the singular form; 12 gives "12 players online".
    const int players = std::max(1, playersOnline);
    return players == 1 ? "1 player online" : std::to_string(players) + " players online";
}

std::string UpperCase(std::string text) {
    // std::toupper is undefined for most negative values, so each char passes through unsigned
    // char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}  // namespace

std::string ConnectionChecker::StatusLine(engine::net::ClientState state, const std::string& region,
                                          int playersOnline) {
    using engine::net::ClientState;
    switch (state) {
        case ClientState::Disconnected: return "disconnected";
        case ClientState::Connecting: return "connecting...";
        case ClientState::Connected:
            if (region.empty()) return "connected, " + PlayersText(playersOnline);
            return "connected [" + UpperCase(region) + "], " + PlayersText(playersOnline);
        case ClientState::Disconnecting: return "disconnecting...";
        case ClientState::Initialising: return "initializing...";
    }
    // Reached only by a state outside the cases above; the line is then empty.
    return {};
}

void ConnectionChecker::Start() { StartRoutine(Refreshing()); }

engine::Routine ConnectionChecker::Refreshing() {
    using engine::net::Network;
    while (true) {
        // Tested on each pass: an unset variable skips the write without ending the routine.
        if (_connectionState)
            _connectionState->SetValue(StatusLine(Network::state(), Network::region(), Network::countOfPlayersOnline()));
        co_await engine::Wait::Seconds(kRefreshInterval);
    }
}

}  // namespace torvex
