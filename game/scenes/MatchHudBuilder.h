#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace torvex {

// The score of a match on "MainScene": the "Score" root (team scores, kill counters and scoreboard, money
// awards), and on the match canvas the HUD texts (round time, team scores, kill feed, award messages,
// the last seconds' countdown), the scoreboard, the killer label of the death view and the counters and
// advert offer of the results. Built after the match canvas and the driver's object, which it completes.
class MatchHudBuilder {
public:
    // Object names the flow's tests and the headless runner look for.
    static constexpr const char* kScore = "Score";
    static constexpr const char* kTimeText = "TimeText";
    static constexpr const char* kOwnScoreText = "OwnTeamScore";
    static constexpr const char* kOpponentScoreText = "OpponentScore";
    static constexpr const char* kKillFeed = "KillFeed";
    static constexpr const char* kAwardMessages = "AwardMessages";
    static constexpr const char* kCountdownText = "FewSecondsLeft";
    static constexpr const char* kScoreboard = "Scoreboard";
    static constexpr const char* kMoneyEarnedText = "MoneyEarned";
    static constexpr const char* kKillsText = "Kills";
    static constexpr const char* kDeathsText = "Deaths";
    static constexpr const char* kRankText = "Rank";
    static constexpr const char* kDoubleCoinsButton = "DoubleCoinsButton";

    static void Build(engine::Scene& scene, engine::GameObject& gameManager);
};

}  // namespace torvex
