/*
 * Fills the results texts each time the view is enabled. The outcome compares both teams' scores
 * and is recomputed by a room property callback while the view is enabled; the personal counters
 * are read once per enabling. OnDisable ends the subscription.
 */
#include "game/hud/MatchFinishedView.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/MyTeamExtensions.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/ScoreManager.h"
#include "game/match/StatsSync.h"
#include "game/match/TeamScore.h"
#include "game/match/TeamSpawning.h"

namespace torvex {

namespace {
// A text that isn't assigned is skipped, so a layout may leave some out.
void Show(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* label = text.get()) label->text = value;
}
}  // namespace

std::string MatchFinishedView::Outcome(Team own) {
    const auto ownScore = TeamScore::GetTeamScore(own);
    // Scores are read from the given team's side: 5 to 3 is a victory for one team and a defeat
    // for its opponent.
    const auto otherScore = TeamScore::GetTeamScore(MyTeamExtensions::Opponent(own));
    if (ownScore > otherScore) return "VICTORY";
    if (ownScore < otherScore) return "DEFEAT";
    return "DRAW";
}

void MatchFinishedView::OnEnable() {
    // Everything the match stored (coins above all) is on disk once the results show.
    engine::PlayerPrefs::Save();
    SetVictoryText();
    SetStatsTexts();
    QuorelCallbacks::RoomPropertiesChanged->Add<&MatchFinishedView::OnRoomPropertiesChanged>(this);
    mSubscribed = true;
}

void MatchFinishedView::OnDisable() {
    // The flag limits removal to a subscription OnEnable really made.
    if (mSubscribed) QuorelCallbacks::RoomPropertiesChanged->Remove<&MatchFinishedView::OnRoomPropertiesChanged>(this);
    mSubscribed = false;
}

void MatchFinishedView::OnRoomPropertiesChanged(const engine::net::PropertyMap& changed) {
    // Either team's score can flip the result, so both keys are checked; other property changes
    // leave the text alone.
    if (changed.count(TeamScore::GetScoreProperty(Team::Alpha)) || changed.count(TeamScore::GetScoreProperty(Team::Beta)))
        SetVictoryText();
}

void MatchFinishedView::SetVictoryText() { Show(_teamResultText, Outcome(TeamSpawning::LocalPlayerTeam())); }

void MatchFinishedView::SetStatsTexts() {
    const ScoreManager* score = _scoreManager.get();
    // Takes a pointer to a ScoreManager getter, so one null check covers all the counters; without
    // a manager each shows "0".
    auto count = [&](int (ScoreManager::*counter)() const) { return score ? std::to_string((score->*counter)()) : "0"; };
    Show(_killCountText, count(&ScoreManager::KillCount));
    Show(_deathCountText, count(&ScoreManager::DeathCount));
    Show(_assistsCountText, count(&ScoreManager::AssistCount));
    // Without a StatsSync the rank text keeps its present content, unlike the counters.
    if (StatsSync* stats = _stats.get()) Show(_rankText, stats->GetLocalPlayerRank());
    Show(_headshotCountText, count(&ScoreManager::HeadshotCount));
    Show(_doubleKillCountText, count(&ScoreManager::DoubleKillCount));
    Show(_tripleKillCountText, count(&ScoreManager::TripleKillCount));
    Show(_multiKillCountText, count(&ScoreManager::QuadraKillCount));
    Show(_revengeCountText, count(&ScoreManager::RevengeCount));
    Show(_moneyEarnedText, count(&ScoreManager::MoneyEarned));
    Show(_knifeKillCountText, count(&ScoreManager::KnifeFragCount));
    Show(_grenadeKillCountText, count(&ScoreManager::GrenadeFragCount));
}

}  // namespace torvex
