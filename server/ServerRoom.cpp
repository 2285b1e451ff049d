#include "server/ServerRoom.h"

#include <algorithm>
#include <cmath>

namespace engine::net::server {

double ServerRoom::FirstRelayTick(double roomTime, double ticksPerSecond) {
    return std::ceil((roomTime - kRelayDelay) * ticksPerSecond - 1e-9) / ticksPerSecond + kRelayDelay;
}

double ServerRoom::NextRelayTick(double now, double ticksPerSecond) const {
    // The nudge keeps a tick that is due now from being chosen again through rounding.
    return FirstRelayTick(Time(now) + 1e-6, ticksPerSecond) - Time(0.0);
}

bool ServerRoom::MatchesLobbyFilter(const PropertyMap& expected) const {
    for (const auto& [key, value] : expected) {
        // Only lobby-listed properties are visible to matchmaking.
        if (std::find(lobbyProperties.begin(), lobbyProperties.end(), key) == lobbyProperties.end()) return false;
        auto it = properties.find(key);
        if (it == properties.end() || !(it->second == value)) return false;
    }
    return true;
}

}  // namespace engine::net::server
