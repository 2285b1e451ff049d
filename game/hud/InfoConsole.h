#pragma once
#include <string>
#include <string_view>

#include "game/foundation/Team.h"

namespace torvex {

// The kill feed. So far only its colours exist: the feed's message list is not built, so no console
// is ever loaded and the offline kill line is lost, as it is in any scene without a console.
class InfoConsole {
public:
    InfoConsole() = delete;

    static constexpr std::string_view EnemyColor = "#ff0000";

    // "#ffffff" without a team, "#00ff00" for the local player, "#0000ff" for the local player's team,
    // EnemyColor for the other team.
    static std::string_view TeamToColorString(Team team, bool isLocal);
    // Offline kills, where the hub's kill notification has no player record for a bot.
    static void ShowKillInfoSingleplayer(const std::string& /*victimName*/, const std::string& /*victimColor*/,
                                         const std::string& /*killerName*/, const std::string& /*killerColor*/) {}
};

}  // namespace torvex
