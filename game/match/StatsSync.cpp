#include "game/match/StatsSync.h"

#include "engine/net/Network.h"

namespace torvex {

void StatsSync::MarkLocalPlayer() { engine::net::Network::SetLocalPlayerProperties({{FinishedPropertyName, true}}); }

bool StatsSync::DidPlayerFinishRound(const engine::net::Player& player) {
    auto it = player.customProperties.find(FinishedPropertyName);
    if (it == player.customProperties.end()) return false;
    const bool* finished = it->second.get_if<bool>();
    return finished && *finished;
}

}  // namespace torvex
