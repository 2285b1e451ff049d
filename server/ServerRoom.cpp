#include "server/ServerRoom.h"

#include <algorithm>

namespace engine::net::server {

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
