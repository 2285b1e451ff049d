#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PropertyValue.h"
#include "engine/ui/Text.h"
#include "game/foundation/Team.h"

namespace torvex {

class ScoreManager;
class StatsSync;

// Fills the results screen when it is shown: the outcome from the team scores and the local player's
// counters of the match. The outcome is read again whenever a team's score changes while the screen
// shows, so a score write that lands after the round's end cannot leave two clients disagreeing.
class MatchFinishedView final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Text> _teamResultText;
    engine::Handle<engine::ui::Text> _killCountText;
    engine::Handle<engine::ui::Text> _deathCountText;
    engine::Handle<engine::ui::Text> _assistsCountText;
    engine::Handle<engine::ui::Text> _headshotCountText;
    engine::Handle<engine::ui::Text> _doubleKillCountText;
    engine::Handle<engine::ui::Text> _tripleKillCountText;
    engine::Handle<engine::ui::Text> _multiKillCountText;
    engine::Handle<engine::ui::Text> _revengeCountText;
    engine::Handle<engine::ui::Text> _moneyEarnedText;
    engine::Handle<engine::ui::Text> _knifeKillCountText;
    engine::Handle<engine::ui::Text> _grenadeKillCountText;
    engine::Handle<engine::ui::Text> _rankText;
    engine::Handle<ScoreManager> _scoreManager;
    engine::Handle<StatsSync> _stats;

    // "VICTORY", "DEFEAT" or "DRAW" for the local player's team.
    static std::string Outcome(Team own);
    void SetVictoryText();
    void SetStatsTexts();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRoomPropertiesChanged(const engine::net::PropertyMap& changed);

    bool mSubscribed = false;
};

}  // namespace torvex
