/*
 * Shows one team's score by picking the team at each local spawn and then ignoring scores of other
 * teams. The spawn handler fetches the current score itself and passes it through OnScoreChanged,
 * so both routes share one filter and one write.
 */
#include "game/hud/TeamScoreUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/MyTeamExtensions.h"
#include "game/match/TeamScore.h"
#include "game/match/TeamSpawning.h"

namespace torvex {

void TeamScoreUI::Awake() {
    GameEvents::LocalPlayerSpawned->Add<&TeamScoreUI::OnLocalSpawn>(this);
    mSubscribed = true;
}

void TeamScoreUI::OnDestroy() {
    if (mSubscribed) GameEvents::LocalPlayerSpawned->Remove<&TeamScoreUI::OnLocalSpawn>(this);
    mSubscribed = false;
}

void TeamScoreUI::OnLocalSpawn() {
    const Team own = TeamSpawning::LocalPlayerTeam();
    mObservedTeam = _opponent ? MyTeamExtensions::Opponent(own) : own;
    // A player who joins a running match sees the score at once, not only at the team's next point.
    OnScoreChanged(TeamScore::GetTeamScore(mObservedTeam), mObservedTeam);
}

void TeamScoreUI::OnScoreChanged(std::int32_t score, Team team) {
    // Before the first spawn the observed team is Unassigned, so an Unassigned score would pass
    // the first test; the second stops it.
    if (team != mObservedTeam || team == Team::Unassigned) return;
    if (engine::ui::Text* text = OwnText()) text->text = std::to_string(score);
}

engine::ui::Text* TeamScoreUI::OwnText() {
    if (!mText) mText = gameObject().GetComponent<engine::ui::Text>();
    return mText.get();
}

}  // namespace torvex
