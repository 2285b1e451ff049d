#pragma once
#include <cstdint>
#include <string>

#include "engine/core/PropertyValue.h"
#include "game/foundation/Team.h"

namespace torvex {

// The two teams' scores, kept as room properties so every client of the room reads the same numbers.
// So far what the room's creation, the results and the bots' offline kills need; the scoring of the
// players' kills comes with the kill rewards.
class TeamScore {
public:
    TeamScore() = delete;

    // "_1"/"_2": the team's score; "^1"/"^2": the player whose last accepted write set it.
    static std::string ScoreKey(Team team) { return std::string(1, '_').append(std::to_string(static_cast<int>(team))); }
    static std::string LastScorerKey(Team team) { return std::string(1, '^').append(std::to_string(static_cast<int>(team))); }

    // Adds both teams' keys, each 0, to the properties of a room being created.
    static void PrepareRoomProperties(engine::net::PropertyMap& properties);
    // The room's value of the team's score key; 0 outside a room or when the key is absent or not a
    // 32-bit integer (it comes from another client).
    static std::int32_t GetTeamScore(Team team);
    // Offline, a bot's kill of the local player: Beta's score plus one, a plain write (no other writer).
    static void IncreaseBotScore();
};

}  // namespace torvex
