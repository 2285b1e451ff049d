/*
 * Checks the connection status text in two ways: the pure formatting function against a table, and
 * the component that writes its result into a shared string variable. The second test steps a
 * one-client room and reads that variable between refreshes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "game/foundation/StringVariable.h"
#include "game/match/ConnectionChecker.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::net::ClientState;
using engine::net::Network;

TEST(ConnectionChecker, StatusLineNamesTheStateRegionAndPlayersOnline) {
    struct Case {
        ClientState state;
        const char* region;
        int players;
        const char* line;
    };
    // Region and player count appear only when connected: "eu" with 40 players still gives plain
    // "disconnected". The region is put in capitals and left out when empty. Counts below one are
    // shown as one, so 0 and -5 both read "1 player online".
    const Case cases[] = {
        {ClientState::Disconnected, "eu", 40, "disconnected"},
        {ClientState::Connecting, "", 0, "connecting..."},
        {ClientState::Initialising, "", 0, "initializing..."},
        {ClientState::Disconnecting, "eu", 3, "disconnecting..."},
        {ClientState::Connected, "", 12, "connected, 12 players online"},
        {ClientState::Connected, "eu", 2, "connected [EU], 2 players online"},
        {ClientState::Connected, "usw", 1, "connected [USW], 1 player online"},
        {ClientState::Connected, "eu", 0, "connected [EU], 1 player online"},
        {ClientState::Connected, "", -5, "connected, 1 player online"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConnectionChecker::StatusLine(c.state, c.region, c.players), c.line);
}

TEST(ConnectionChecker, WritesTheLineAtStartAndEveryTwoSeconds) {
    test::RoomHarness h{1};
    auto line = std::make_shared<StringVariable>();
    auto& checker = engine::GameObject::Create("Status").AddComponent<ConnectionChecker>();
    checker._connectionState = line;
    h.Step();
    EXPECT_EQ(line->Value(), "disconnected");

    Network::Connect("1.0");
    h.Run(60);   // in the lobby within a second, shown after the next refresh
    // About one second has passed since the first write, so the old text still stands although the
    // connection is up. The 70 further frames carry the total past two seconds.
    EXPECT_EQ(line->Value(), "disconnected");
    h.Run(70);
    EXPECT_EQ(line->Value(), "connected [LOCAL], 1 player online");
}
