/*
 * Checks the text widgets of the match display: the message list with its kill lines, the single
 * message, the clock and countdown, the team scores, the killer label and the match outcome. Where
 * a widget needs its fields on waking, the test builds it on an inactive object and activates it
 * afterwards. It then feeds the widget events or values, runs the harness past the refresh
 * interval and compares the text. Tests that need teams or scores first open an offline room.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/MyTeamExtensions.h"
#include "game/hud/FewSecondsLeftUI.h"
#include "game/hud/InfoConsole.h"
#include "game/hud/KilledByLabel.h"
#include "game/hud/MatchFinishedView.h"
#include "game/hud/MultilineInfoMessageUI.h"
#include "game/hud/ScreenMessageUI.h"
#include "game/hud/TeamScoreUI.h"
#include "game/hud/TimeUI.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/RoomTimer.h"
#include "game/match/TeamScore.h"
#include "game/match/TeamSpawning.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;

namespace {

// A message list of `lines` lines on an object that wakes with its fields set.
MultilineInfoMessageUI& MakeList(int lines) {
    auto& parent = engine::ui::RectTransform::Create("Lines");
    auto& go = GameObject::Create("List");
    go.SetActive(false);
    auto& list = go.AddComponent<MultilineInfoMessageUI>();
    list._maxLineCount = lines;
    list._lineTemplate = engine::ui::Prototype::Make("Line", &parent.transform(), [](GameObject& line) {
        line.AddComponent<engine::ui::RectTransform>();
        line.AddComponent<engine::ui::Text>();
    }).GetComponent<engine::ui::Text>();
    go.SetActive(true);
    return list;
}

class Hud : public ::testing::Test {
protected:
    test::ClientHarness clients{1};
};

}  // namespace

TEST_F(Hud, SevenMessagesBetweenStepsShowTheFiveNewestOldestFirst) {
    MultilineInfoMessageUI& list = MakeList(5);
    clients.Run(40);   // idle: the list steps every 0.5 s
    for (int i = 0; i < 7; ++i) list.AddMessage("m" + std::to_string(i));
    clients.Run(40);
    ASSERT_EQ(list.LineCount(), 5);
    EXPECT_EQ(list.MessageCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Line(i)->text, "m" + std::to_string(i + 2));
    EXPECT_EQ(list.FreeRecordCount(), 50 - 5) << "the two dropped records are free again";
}

TEST_F(Hud, TheRecordPoolOutlivesAMatchOfMessagesAndDropsWhatDoesNotFit) {
    MultilineInfoMessageUI& list = MakeList(5);
    for (int i = 0; i < 200; ++i) {
        list.AddMessage("line " + std::to_string(i));
        clients.Run(8);
    }
    EXPECT_EQ(list.Line(4)->text, "line 199") << "new messages still show";
    // With no new messages, 6 s outlast the default lifetime, so all 50 records must be back. A
    // smaller count would mean that one of the 200 messages kept its record.
    clients.RunFor(6.f);
    EXPECT_EQ(list.FreeRecordCount(), 50);
    // AddMessage takes its record at once, not at the next step: 50 of the 60 calls get one and
    // the last 10 find the pool empty. The step that follows trims the list to five.
    for (int i = 0; i < 60; ++i) list.AddMessage("burst");
    EXPECT_EQ(list.FreeRecordCount(), 0) << "beyond the pool's size they are dropped";
    clients.RunFor(0.55f);   // the idle list's next step
    EXPECT_EQ(list.MessageCount(), 5);
}

TEST_F(Hud, AMessageWithoutLifeOrAListWithoutLinesNeverCorruptsThePool) {
    MultilineInfoMessageUI& list = MakeList(5);
    // NaN needs a case of its own: it compares false with any number, so a plain check for a
    // lifetime of 0 or less would let it through.
    for (float ttl : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) list.AddMessage("none", ttl);
    list.AddMessage("a", 3.f);
    list.AddMessage("b", 3.f);
    clients.RunFor(0.55f);
    EXPECT_EQ(list.MessageCount(), 2);
    EXPECT_EQ(list.Line(0)->text, "a");
    EXPECT_EQ(list.Line(1)->text, "b") << "each message on a record of its own";
    EXPECT_EQ(list.FreeRecordCount(), 48);

    for (int lines : {0, -3}) {
        MultilineInfoMessageUI& empty = MakeList(lines);
        empty.AddMessage("dropped");
        clients.RunFor(0.55f);
        EXPECT_EQ(empty.LineCount(), 0);
        EXPECT_EQ(empty.MessageCount(), 0);
    }
}

TEST_F(Hud, AShortMessageFadesFromItsFirstStepAndGoesAtItsTime) {
    MultilineInfoMessageUI& list = MakeList(5);
    list.AddMessage("short", 0.8f);
    clients.RunFor(0.55f);
    EXPECT_EQ(list.Line(0)->text, "short");
    EXPECT_LT(list.Line(0)->color.a, 0.8f);
    clients.RunFor(0.9f);
    EXPECT_EQ(list.MessageCount(), 0);
    EXPECT_EQ(list.Line(0)->text, "");
}

TEST_F(Hud, KillLinesColourBySideAndShowNamesAsTyped) {
    Network::SetOfflineMode(true);
    Network::CreateRoom("offline", engine::net::RoomOptions{});
    clients.Step();
    PawnInfo::SetLocalPlayerTeam(Team::Alpha);
    // With the flag true, Alpha gives green and an unassigned team white. With it false the colour
    // goes by side as seen from the local player: blue for the own team, red for the opponent.
    EXPECT_EQ(InfoConsole::TeamToColorString(Team::Unassigned, true), "#ffffff");
    EXPECT_EQ(InfoConsole::TeamToColorString(Team::Alpha, true), "#00ff00");
    EXPECT_EQ(InfoConsole::TeamToColorString(TeamSpawning::LocalPlayerTeam(), false), "#0000ff");
    EXPECT_EQ(InfoConsole::TeamToColorString(MyTeamExtensions::Opponent(TeamSpawning::LocalPlayerTeam()), false), "#ff0000");

    MultilineInfoMessageUI& list = MakeList(5);
    list.gameObject().SetActive(false);
    list.gameObject().AddComponent<InfoConsole>();
    list.gameObject().SetActive(true);
    // The first name and colour end up to the right of the '>', the second pair to the left. That
    // makes three runs: the bot in red, the separator, and the name with its tags intact.
    InfoConsole::ShowKillInfoSingleplayer("<color=#00ff00>me</color>", "#00ff00", "[BOT]", "#ff0000");
    clients.RunFor(0.55f);
    engine::ui::Text* line = list.Line(0);
    EXPECT_EQ(line->plainText(), "[BOT]><color=#00ff00>me</color>") << "the name's tags are text";
    ASSERT_EQ(line->runs().size(), 3u);
    // Alpha is taken from the run itself, because the line may already be fading; red, green and
    // blue are what is checked.
    EXPECT_EQ(line->runs()[0].color, engine::Color(1.f, 0.f, 0.f, line->runs()[0].color.a));
    EXPECT_EQ(line->runs()[2].text, "<color=#00ff00>me</color>");

    GameEvents::NotifyAnyPlayerKilled(nullptr, nullptr);   // offline the hub's kill adds no line
    clients.Run(3);
    EXPECT_EQ(list.MessageCount(), 1);
}

TEST_F(Hud, AScreenMessageIsReplacedByTheNextAndStaysTwoSeconds) {
    auto& go = GameObject::Create("Message");
    go.SetActive(false);
    auto& message = go.AddComponent<ScreenMessageUI>();
    message._text = &go.AddComponent<engine::ui::Text>();
    go.SetActive(true);
    message.ShowMessage("first");
    clients.RunFor(0.6f);
    EXPECT_EQ(message._text->text, "first");
    clients.RunFor(1.f);
    // The second message starts at about 1.6 s, so the first one's two seconds would end 0.4 s
    // into it. That earlier timing must not clear the new text, which is still there after 1.8 s
    // of its own and gone by 2.2 s.
    message.ShowMessage("second");
    message.ShowMessage("");   // changes nothing
    clients.Step();
    EXPECT_EQ(message._text->text, "second");
    clients.RunFor(1.8f);
    EXPECT_EQ(message._text->text, "second") << "a full two seconds from its own start";
    clients.RunFor(0.4f);
    EXPECT_EQ(message._text->text, "");
}

TEST_F(Hud, TheRoundTimeReadsMinutesAndSecondsAndAFirstZeroShows) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{125, "02:05"}, {0, "00:00"}, {600, "10:00"}, {59, "00:59"}, {-4, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUI::Format(c.seconds), c.text);

    auto& clock = GameObject::Create("Clock").AddComponent<RoomTimer>();
    clock._roundDuration = 0;
    auto& go = GameObject::Create("Time");
    go.SetActive(false);
    auto& text = go.AddComponent<engine::ui::Text>();
    // The placeholder differs from any formatted time, so 00:00 below proves a write, even though
    // a first reading of 0 could be taken for no change.
    text.text = "--:--";
    go.AddComponent<TimeUI>()._timer = &clock;
    go.SetActive(true);
    EXPECT_EQ(text.text, "00:00") << "a first reading of 0 is written";
    clock._roundDuration = 125;
    clients.RunFor(0.25f);
    EXPECT_EQ(text.text, "02:05");
}

TEST_F(Hud, TheCountdownShowsTheLastFiveSeconds) {
    auto& go = GameObject::Create("Clock");
    go.SetActive(false);
    auto& clock = go.AddComponent<RoomTimer>();
    clock._roundDuration = 9;
    auto& countdown = go.AddComponent<FewSecondsLeftUI>();
    auto& text = GameObject::Create("Countdown").AddComponent<engine::ui::Text>();
    countdown._text = &text;
    go.SetActive(true);
    const struct {
        int left;
        const char* shown;
    } steps[] = {{9, ""}, {7, ""}, {6, ""}, {5, "5"}, {4, "4"}, {3, "3"}, {2, "2"}, {1, "1"}, {0, "1"}};
    // The time left is set by writing _roundDuration. The wait is over a second while 7 or more
    // seconds are left and 0.11 s below that, so near the end the countdown must take in a new
    // value within 0.11 s. At 0 the last digit, 1, stays.
    for (const auto& s : steps) {
        clock._roundDuration = s.left;
        clients.RunFor(s.left >= 7 ? 1.05f : 0.11f);
        EXPECT_EQ(text.text, s.shown) << s.left << " s left";
    }
}

TEST_F(Hud, ATeamScoreTextFollowsItsTeamFromTheLocalSpawn) {
    Network::SetOfflineMode(true);
    engine::net::RoomOptions options;
    TeamScore::PrepareRoomProperties(options.customProperties);
    Network::CreateRoom("offline", options);
    clients.Step();
    auto text = [](bool opponent) -> std::pair<TeamScoreUI*, engine::ui::Text*> {
        auto& go = GameObject::Create("Score");
        auto* label = &go.AddComponent<engine::ui::Text>();
        auto* ui = &go.AddComponent<TeamScoreUI>();
        ui->_opponent = opponent;
        return {ui, label};
    };
    auto [own, ownText] = text(false);
    auto [other, otherText] = text(true);
    // Before a spawn the widget has no team to compare with, so a score for Alpha is ignored. The
    // spawn notice sets the observed team and writes its current score, 0.
    own->OnScoreChanged(4, Team::Alpha);
    EXPECT_EQ(ownText->text, "") << "no team observed before the first spawn";
    PawnInfo::SetLocalPlayerTeam(Team::Alpha);
    GameEvents::NotifyLocalPlayerSpawned();
    EXPECT_EQ(own->ObservedTeam(), TeamSpawning::LocalPlayerTeam());
    EXPECT_EQ(other->ObservedTeam(), MyTeamExtensions::Opponent(TeamSpawning::LocalPlayerTeam()));
    EXPECT_EQ(otherText->text, "0") << "the current score at the spawn";
    own->OnScoreChanged(3, own->ObservedTeam());
    // The opponent's text gets a change for the local team and has to ignore it: 9 must not
    // appear.
    other->OnScoreChanged(9, own->ObservedTeam());
    EXPECT_EQ(ownText->text, "3");
    EXPECT_EQ(otherText->text, "0");
}

TEST_F(Hud, TheKillerLabelTellsABotFromASuicide) {
    Network::SetOfflineMode(true);
    Network::CreateRoom("offline", engine::net::RoomOptions{});
    clients.Step();
    auto& view = GameObject::Create("Death");
    view.SetActive(false);
    auto& label = view.AddComponent<KilledByLabel>();
    label._goToEnableOnDeath = &GameObject::Create("ByOther", &view.transform());
    label._goToEnableOnSuicide = &GameObject::Create("BySelf", &view.transform());
    auto& name = GameObject::Create("Name", &view.transform()).AddComponent<engine::ui::Text>();
    label._killerNameText = &name;

    label.OnLocalPlayerWasKilledBy(9999);   // the bots' attacker id
    EXPECT_EQ(name.text, "[ BOT ]");
    // activeSelf is the object's own flag, so it reads true even while the parent view is
    // inactive.
    EXPECT_TRUE(label._goToEnableOnDeath->activeSelf());
    view.SetActive(true);   // enabling reads the last killer again and hides both first
    // A killer id equal to the local player's counts as suicide. The name is cleared, so the bot's
    // name from the earlier death does not remain.
    label.OnLocalPlayerWasKilledBy(Network::localPlayerId());
    EXPECT_TRUE(label._goToEnableOnSuicide->activeSelf());
    EXPECT_EQ(name.text, "");
}

TEST_F(Hud, TheOutcomeFollowsLateScoreWritesWhileTheResultsShow) {
    Network::SetOfflineMode(true);
    engine::net::RoomOptions options;
    TeamScore::PrepareRoomProperties(options.customProperties);
    Network::CreateRoom("offline", options);
    GameObject::Create("Hub").AddComponent<QuorelCallbacks>();
    clients.Step();
    auto& results = GameObject::Create("Results");
    results.SetActive(false);
    auto& view = results.AddComponent<MatchFinishedView>();
    auto& outcome = results.AddComponent<engine::ui::Text>();
    view._teamResultText = &outcome;
    results.SetActive(true);
    EXPECT_EQ(outcome.text, "DRAW");
    const Team own = TeamSpawning::LocalPlayerTeam();
    // The results stay open during both writes. Seen from the local team the score goes from 0:0
    // to 1:0 and then 1:2, so the outcome has to be worked out again on each change, not just on
    // waking.
    Network::SetRoomProperties({{TeamScore::GetScoreProperty(own), std::int32_t{1}}});
    clients.Step();
    EXPECT_EQ(outcome.text, "VICTORY") << "a score written after the round's end is read again";
    Network::SetRoomProperties({{TeamScore::GetScoreProperty(MyTeamExtensions::Opponent(own)), std::int32_t{2}}});
    clients.Step();
    EXPECT_EQ(outcome.text, "DEFEAT");
}
