#pragma once
#include "game/foundation/Team.h"

namespace torvex {

struct MyTeamExtensions {
    // Alpha and Beta swap; Unassigned and any value outside the three give Unassigned.
    static constexpr Team Opponent(Team team) {
        switch (team) {
            case Team::Alpha: return Team::Beta;
            case Team::Beta: return Team::Alpha;
            default: return Team::Unassigned;
        }
    }
};

}  // namespace torvex
