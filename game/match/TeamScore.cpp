#include "game/match/TeamScore.h"

#include <limits>

#include "engine/net/Network.h"

namespace torvex {

void TeamScore::PrepareRoomProperties(engine::net::PropertyMap& properties) {
    for (Team team : {Team::Alpha, Team::Beta}) {
        properties[ScoreKey(team)] = std::int32_t{0};
        properties[LastScorerKey(team)] = std::int32_t{0};
    }
}

std::int32_t TeamScore::GetTeamScore(Team team) {
    if (!engine::net::Network::inRoom()) return 0;
    const auto* value = engine::net::Network::FindRoomProperty(ScoreKey(team));
    const auto* score = value ? value->get_if<std::int32_t>() : nullptr;
    return score ? *score : 0;
}

void TeamScore::IncreaseBotScore() {
    const std::int32_t score = GetTeamScore(Team::Beta);
    if (score == std::numeric_limits<std::int32_t>::max()) return;   // stays at the limit instead of overflowing
    engine::net::Network::SetRoomProperties({{ScoreKey(Team::Beta), std::int32_t{score + 1}}});
}

}  // namespace torvex
