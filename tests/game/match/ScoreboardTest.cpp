/*
 * Follows kills and deaths from the game's events to the sorted scoreboard. Each client's counter
 * listens to its local events and its counts are published as player properties, which the boards
 * of all clients read and sort. The comparer and the property readers are tested alone first, then
 * four networked clients check that order, ranks and the visible cells agree. The last tests cover
 * the offline case and a second match, where the static counter instance must be replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/Network.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvents.h"
#include "game/match/LocalStats.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/StatsSync.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;
using engine::net::Player;
using Info = StatsSync::PlayerInfo;

namespace {

Info Entry(const char* nick, int kills, int deaths) {
    Info info;
    info.Nick = nick;
    info.Kills = kills;
    info.Deaths = deaths;
    return info;
}

// Four clients in one room, each with the hub, a board and its kill counter. Their nicknames and the
// kills and deaths each makes are set per test.
class FourOnTheBoard : public ::testing::Test {
protected:
    // Sets up all four clients and returns once each of them sees four players. Nicknames are
    // given before connecting, so the players already carry them when they meet in the room.
    void Open(const std::vector<std::string>& nicknames) {
        for (int i = 0; i < h.size(); ++i)
            h.On(i, [&] {
                Network::SetNickname(nicknames[static_cast<std::size_t>(i)]);
                auto& go = GameObject::Create("Score");
                // The object stays inactive until templates, canvas and the alive variable are
                // assigned, so the components wake with everything in place.
                go.SetActive(false);
                go.AddComponent<QuorelCallbacks>();
                auto& stats = go.AddComponent<StatsSync>();
                auto& board = engine::ui::RectTransform::Create("Board");
                auto& cells = engine::ui::RectTransform::Create("Cells", &board.transform());
                auto cell = [&](const char* name) -> GameObject& {
                    GameObject& made = engine::ui::Prototype::Make(name, &cells.transform(), [](GameObject& c) {
                        c.AddComponent<engine::ui::RectTransform>();
                        c.AddComponent<engine::ui::Text>();
                    });
                    // The template sits among the real cells under the same parent. Kept inactive,
                    // it is not drawn and is not counted by a test that collects active children.
                    made.SetActive(false);
                    return made;
                };
                stats._ownTeamCellTemplate = &cell("Own");
                stats._otherTeamCellTemplate = &cell("Other");
                stats._playerListCanvas = &board.gameObject();
                stats._isLocalPlayerAlive = engine::Resources::Load<BoolVariable>("SharedData/IsLocalPawnAlive");
                go.AddComponent<LocalStats>();
                go.SetActive(true);
                boards.emplace_back(&stats);
            });
        ASSERT_TRUE(h.ConnectAll());
        h.On(0, [] { Network::CreateRoom("match", engine::net::RoomOptions{}); });
        // The others join by name, so the room must exist before they try.
        ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }));
        for (int i = 1; i < h.size(); ++i) h.On(i, [] { Network::JoinRoom("match"); });
        ASSERT_TRUE(h.RunUntil([&] {
            for (int i = 0; i < h.size(); ++i)
                if (h.On(i, [] { return Network::players().size(); }) != 4u) return false;
            return true;
        }));
    }
    // Reports through the same events as the game instead of writing properties, so the counter
    // and its publishing are tested too. Counts add up over calls: 2 kills and then 1 more make 3.
    void Score(int client, int kills, int deaths, Team team) {
        h.On(client, [&] {
            PawnInfo::SetLocalPlayerTeam(team);
            for (int k = 0; k < kills; ++k) GameEvents::NotifyLocalPlayerDidKill();
            for (int d = 0; d < deaths; ++d) GameEvents::NotifyLocalPlayerKilledBy(1);
        });
    }
    std::vector<std::string> Order(int client) {
        return h.On(client, [&] {
            // Refreshes the board first, so the entries reflect the properties this client has
            // received by now.
            boards[static_cast<std::size_t>(client)]->UpdateStats(false);
            std::vector<std::string> names;
            for (const Info& info : boards[static_cast<std::size_t>(client)]->SortedEntries()) names.push_back(info.Nick);
            return names;
        });
    }

    test::RoomHarness h{4};
    std::vector<engine::Handle<StatsSync>> boards;
};

}  // namespace

TEST(ScoreboardOrder, MoreKillsThenFewerDeathsThenNamesInCultureAwareOrder) {
    const StatsSync::Comparer comparer;
    // In each pair the first must sort ahead. 5/3 beats 5/4 on deaths although "z" follows "a",
    // and 5/4 beats 4/0 because kills come before deaths. The last three pairs tie on both and
    // would come out reversed by plain byte values: "C" (67) is less than "b" (98), "Z" is less
    // than the first byte of "É", and "A" is less than "a".
    const struct {
        Info first, second;
    } cases[] = {
        {Entry("z", 5, 3), Entry("a", 5, 4)},
        {Entry("z", 5, 4), Entry("a", 4, 0)},
        {Entry("bob", 2, 1), Entry("Carl", 2, 1)},
        {Entry("\xC3\x89mile", 2, 1), Entry("Zed", 2, 1)},   // "Émile"
        {Entry("anna", 0, 0), Entry("Anna2", 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_LT(comparer.Compare(c.first, c.second), 0) << c.first.Nick << " before " << c.second.Nick;
        // Swapping the arguments must flip the sign; a sort needs that consistency to give the
        // same order whatever order the players arrive in.
        EXPECT_GT(comparer.Compare(c.second, c.first), 0) << c.second.Nick << " after " << c.first.Nick;
    }
    EXPECT_EQ(comparer.Compare(Entry("same", 1, 1), Entry("same", 1, 1)), 0);
}

TEST(ScoreboardProperties, APeersCountsOfTheWrongTypeReadZero) {
    Player player;
    // All three look plausible but have the wrong type: a 32-bit number, a text and a number in
    // place of a bool. None is converted; each reads as zero or false.
    player.customProperties = {{"k", std::int32_t{7}}, {"d", std::string("3")}, {"f", std::int16_t{1}}};
    EXPECT_EQ(StatsSync::GetPlayerKills(player), 0);
    EXPECT_EQ(StatsSync::GetPlayerDeaths(player), 0);
    EXPECT_FALSE(StatsSync::DidPlayerFinishRound(player));
    player.customProperties = {{"k", std::int16_t{-2}}, {"d", std::int16_t{4}}, {"f", true}};
    EXPECT_EQ(StatsSync::GetPlayerKills(player), -2) << "16 bits widened with their sign";
    EXPECT_EQ(StatsSync::GetPlayerDeaths(player), 4);
    EXPECT_TRUE(StatsSync::DidPlayerFinishRound(player));
    // A player without properties, such as one who has just joined, reads as zero too.
    EXPECT_EQ(StatsSync::GetPlayerKills(Player{}), 0);
}

TEST_F(FourOnTheBoard, EveryClientAgreesOnTheOrderAndEveryRank) {
    Open({"Zed", "\xC3\x89mile", "Carl", "bob"});
    // Everyone gets 2 kills and 1 death, so the names alone decide the order, and the teams play
    // no part in it.
    Score(0, 2, 1, Team::Alpha);
    Score(1, 2, 1, Team::Beta);
    Score(2, 2, 1, Team::Alpha);
    Score(3, 2, 1, Team::Beta);
    h.Run(60);
    const std::vector<std::string> expected{"bob", "Carl", "\xC3\x89mile", "Zed"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Order(i), expected) << "client " << i;
    // Listed by client, not by place: client 0 is Zed, last by name and so "#4", while client 3 is
    // bob, who is first.
    const std::vector<std::string> ranks{"#4", "#3", "#2", "#1"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(h.On(i, [&] { return boards[static_cast<std::size_t>(i)]->GetLocalPlayerRank(); }), ranks[static_cast<std::size_t>(i)]);

    // 2 + 1 kills put Zed alone in front, and everyone he passes moves down one place: bob goes
    // from "#1" to "#2".
    Score(0, 1, 0, Team::Alpha);   // Zed leads with 3 kills
    h.Run(60);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Order(i).front(), "Zed") << "client " << i;
    EXPECT_EQ(h.On(0, [&] { return boards[0]->GetLocalPlayerRank(); }), "#1");
    EXPECT_EQ(h.On(3, [&] { return boards[3]->GetLocalPlayerRank(); }), "#2");
}

TEST_F(FourOnTheBoard, TheBoardListsTeamedPlayersWithNamesAsTypedAndTheLocalLineYellow) {
    // The fourth player never gets a Score call and so has no team. That player must be missing
    // from the board's cells.
    Open({"<color=red>Red</color>", "Ann", "Ben", "NoTeam"});
    Score(0, 1, 0, Team::Alpha);
    Score(1, 0, 0, Team::Alpha);
    Score(2, 0, 1, Team::Beta);
    h.Run(60);
    h.On(0, [&] {
        // The board needs the local pawn alive to be visible; the end of this test shows it vanish
        // when the value turns false.
        engine::Resources::Load<BoolVariable>("SharedData/IsLocalPawnAlive")->SetValue(true);
        boards[0]->ToggleUI();
        ASSERT_TRUE(boards[0]->IsVisible());
        std::vector<const engine::ui::Text*> cells;
        for (engine::Transform* t : GameObject::Find("Cells")->transform().children())
            if (t->gameObject().activeSelf()) cells.push_back(t->gameObject().GetComponent<engine::ui::Text>());
        ASSERT_EQ(cells.size(), 9u) << "three players with a team, three cells each";
        EXPECT_EQ(cells[0]->text, "<color=red>Red</color>");
        EXPECT_EQ(cells[0]->plainText(), "<color=red>Red</color>") << "a name's tags show as text";
        // The local player has the only kill and so fills the first line, cells 0 to 2, with the
        // name in cell 0 and the kills in cell 1. Cell 3 begins the next player's line and must
        // keep another colour.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(cells[static_cast<std::size_t>(c)]->color, engine::Color::yellow);
        EXPECT_NE(cells[3]->color, engine::Color::yellow);
        EXPECT_EQ(cells[1]->text, "1");
        EXPECT_EQ(boards[0]->GetLocalPlayerRank(), "#1") << "the player without a team still counts";

        engine::Resources::Load<BoolVariable>("SharedData/IsLocalPawnAlive")->SetValue(false);
        // Checked without a step in between, so the board must hide within the SetValue call
        // itself.
        EXPECT_FALSE(boards[0]->IsVisible()) << "hidden at the local player's death";
    });
}

TEST(ScoreboardOffline, NoBoardNoRankButTheCountsArePublished) {
    test::ClientHarness clients{1};
    Network::SetOfflineMode(true);
    Network::CreateRoom("offline", engine::net::RoomOptions{});
    clients.Step();
    auto& go = GameObject::Create("Score");
    go.SetActive(false);
    // No canvas, templates or alive variable are assigned, so the component must get by without
    // them when offline.
    auto& stats = go.AddComponent<StatsSync>();
    go.AddComponent<LocalStats>();
    go.SetActive(true);
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyLocalPlayerKilledBy(-1);
    // The counts are read after a step, which gives the counter its chance to publish them.
    clients.Step();
    EXPECT_EQ(stats.GetLocalPlayerRank(), "--");
    EXPECT_EQ(StatsSync::GetPlayerKills(Network::localPlayer()), 2);
    EXPECT_EQ(StatsSync::GetPlayerDeaths(Network::localPlayer()), 1);
}

TEST(LocalStatsCounting, ASecondMatchCountsFromZero) {
    test::ClientHarness clients{1};
    auto& first = GameObject::Create("First").AddComponent<LocalStats>();
    GameEvents::NotifyLocalPlayerDidKill();
    EXPECT_EQ(first.Kills, 1);
    engine::Object::DestroyImmediate(&first.gameObject());
    // Destroying the object must clear the shared instance, or later readers would hold on to the
    // first match's counter.
    EXPECT_FALSE(*LocalStats::Instance);
    auto& second = GameObject::Create("Second").AddComponent<LocalStats>();
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyLocalPlayerKilledBy(3);
    // One kill, not two: the second counter neither takes over the first one's kill nor shares its
    // count.
    EXPECT_EQ(second.Kills, 1);
    EXPECT_EQ(second.Deaths, 1);
    EXPECT_TRUE(LocalStats::Instance->Is(&second));
}
