#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/foundation/Team.h"

namespace torvex {

// Fills the results screen when it is shown. So far only the outcome from the team scores; the
// player's counters and rank come with the scoreboard and the money awards.
class MatchFinishedView final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Text> _teamResultText;

    // "VICTORY", "DEFEAT" or "DRAW" for the local player's team.
    static std::string Outcome(Team own);
    void SetVictoryText();

protected:
    void OnEnable() override { SetVictoryText(); }
};

}  // namespace torvex
