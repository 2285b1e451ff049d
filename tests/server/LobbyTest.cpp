/*
 * Drives a Lobby directly, with time passed in as a plain number, so expiry is tested by naming a
 * later moment. A room's name is first reserved by PlaceRoom and becomes findable once Publish is
 * called for it, both kept per game version. A ticket holds a moving client's pending request
 * until Claim hands it out on the host it was issued for.
 */
#include <gtest/gtest.h>

#include "server/Lobby.h"

using namespace engine::net;
using engine::net::server::Lobby;

namespace {
Lobby::RoomEntry Room(int host, const std::string& name, int players, std::uint8_t maxPlayers = 12) {
    Lobby::RoomEntry e;
    e.host = host;
    e.version = "1.0";
    e.name = name;
    e.players = players;
    e.maxPlayers = maxPlayers;
    return e;
}
}  // namespace

TEST(Lobby, PlacesANewRoomOnTheHostWithTheFewestSeatsTakenOrPromised) {
    Lobby lobby({27850, 27851, 27852});
    lobby.SetPlayers(0, 30);   // the front host holds the lobby's waiting clients
    lobby.SetPlayers(1, 12);
    lobby.SetPlayers(2, 12);
    lobby.Publish(Room(1, "a", 12));
    lobby.Publish(Room(2, "b", 2));   // ten seats promised
    // Load is a host's players plus the free seats of its rooms: 30 for host 0, 12 + 0 for host 1,
    // 12 + 10 for host 2. Host 1 wins, and the 12 seats reserved here raise it to 24, so the 2.0
    // room below goes to host 2 at 22.
    EXPECT_EQ(lobby.PlaceRoom("1.0", "c", 12, 0, 0.0, 15.0), 1);
    EXPECT_EQ(lobby.PlaceRoom("1.0", "a", 12, 0, 0.0, 15.0), std::nullopt) << "the name is taken";
    EXPECT_EQ(lobby.PlaceRoom("2.0", "a", 12, 0, 0.0, 15.0), 2) << "names are per game version; host 1 has 12 seats promised now";
}

TEST(Lobby, APlacedRoomIsNotJoinableUntilItsHostPublishesItAndLapsesIfItNeverDoes) {
    Lobby lobby({1, 2});
    ASSERT_EQ(lobby.PlaceRoom("1.0", "r", 12, 0, 0.0, 15.0), 0);
    EXPECT_FALSE(lobby.Find("1.0", "r"));
    EXPECT_FALSE(lobby.FindRandom("1.0", {}, 0));
    EXPECT_FALSE(lobby.PlaceRoom("1.0", "r", 12, 0, 10.0, 15.0)) << "still reserved";
    // The reservation from 0.0 ran to 15.0; the refused attempt at 10.0 must not have stretched it
    // to 25.0.
    EXPECT_TRUE(lobby.PlaceRoom("1.0", "r", 12, 0, 16.0, 15.0)) << "its creator never came: the name is free again";
    lobby.Publish(Room(0, "r", 1));
    ASSERT_TRUE(lobby.Find("1.0", "r"));
    EXPECT_EQ(lobby.Find("1.0", "r")->host, 0);
}

TEST(Lobby, RandomJoinsFillTheOldestMatchingOpenRoomOverEveryHost) {
    Lobby lobby({1, 2});
    // Published first, so it would win on age if its 12 taken seats of 12 were not looked at.
    lobby.Publish(Room(1, "full", 12));
    auto closed = Room(1, "closed", 3);
    closed.isOpen = false;
    lobby.Publish(closed);
    auto other = Room(0, "other-mode", 3);
    other.listed = {{"gm", std::uint8_t{2}}};
    lobby.Publish(other);
    auto older = Room(1, "older", 5);
    older.listed = {{"gm", std::uint8_t{1}}};
    lobby.Publish(older);
    auto newer = Room(0, "newer", 1);
    newer.listed = {{"gm", std::uint8_t{1}}};
    lobby.Publish(newer);
    const auto found = lobby.FindRandom("1.0", {{"gm", std::uint8_t{1}}}, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "older");
    EXPECT_EQ(found->host, 1);
    EXPECT_FALSE(lobby.FindRandom("1.0", {{"gm", std::uint8_t{1}}}, 8)) << "no room of 8";
    EXPECT_FALSE(lobby.FindRandom("2.0", {}, 0));
    // Finding the newer room now shows that it matched before as well and lost on age alone.
    lobby.Remove("1.0", "older");
    EXPECT_EQ(lobby.FindRandom("1.0", {{"gm", std::uint8_t{1}}}, 0)->name, "newer");
}

TEST(Lobby, ATicketIsClaimedOnceOnItsOwnHostBeforeItExpires) {
    Lobby lobby({1, 2});
    const auto ticket = lobby.IssueTicket({1, 15.0, protocol::OperationFailed::kJoinRoom, protocol::JoinRoom{"r", {}}}, 0.0);
    ASSERT_NE(ticket, 0u);
    lobby.SetPlayers(0, 5);
    EXPECT_EQ(lobby.playersOnline(), 4) << "the moving client, still on the host it leaves, is not counted twice";
    // Neither failed claim may use the ticket up, since the right host still claims it below.
    EXPECT_FALSE(lobby.Claim(ticket, 0, 1.0)) << "another host";
    EXPECT_FALSE(lobby.Claim(ticket + 1, 1, 1.0)) << "a guess";
    const auto claimed = lobby.Claim(ticket, 1, 1.0);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(std::get<protocol::JoinRoom>(claimed->request).name, "r");
    EXPECT_FALSE(lobby.Claim(ticket, 1, 1.0)) << "twice";
    const auto late = lobby.IssueTicket({1, 15.0, 0, protocol::LeaveRoom{}}, 0.0);
    EXPECT_FALSE(lobby.Claim(late, 1, 16.0)) << "expired";
}
