#include "game/hud/MatchFinishedView.h"

#include "game/foundation/MyTeamExtensions.h"
#include "game/match/TeamScore.h"
#include "game/match/TeamSpawning.h"

namespace torvex {

std::string MatchFinishedView::Outcome(Team own) {
    const auto ownScore = TeamScore::GetTeamScore(own);
    const auto otherScore = TeamScore::GetTeamScore(MyTeamExtensions::Opponent(own));
    if (ownScore > otherScore) return "VICTORY";
    if (ownScore < otherScore) return "DEFEAT";
    return "DRAW";
}

void MatchFinishedView::SetVictoryText() {
    if (engine::ui::Text* text = _teamResultText.get()) text->text = Outcome(TeamSpawning::LocalPlayerTeam());
}

}  // namespace torvex
