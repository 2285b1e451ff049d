#include "game/hud/InfoConsole.h"

#include "game/match/TeamSpawning.h"

namespace torvex {

std::string_view InfoConsole::TeamToColorString(Team team, bool isLocal) {
    if (team == Team::Unassigned) return "#ffffff";
    if (isLocal) return "#00ff00";
    if (team == TeamSpawning::LocalPlayerTeam()) return "#0000ff";
    return EnemyColor;
}

}  // namespace torvex
