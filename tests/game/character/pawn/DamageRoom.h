#pragma once
// Shared by the damage and kill tests of this folder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/match/NetEvent.h"
#include "game/match/TeamSpawning.h"
#include "tests/game/character/pawn/RoundRoom.h"
#include "tests/support/MapRoom.h"

namespace torvex::test {

// Frames enough for a message to reach every client and come back: two hops, each up to one send tick of
// the client and one relay tick of the server.
inline constexpr int kDelivery = 20;

// Kills as the hubs announce them: victim id, killer id (0: none).
using Kills = std::vector<std::pair<int, int>>;

// Clients in Map1 of the in-process service; the first `joined` of them are in the room "match" with
// their teams decided, the others can join later.
class DamageRoom {
public:
    explicit DamageRoom(int clients) : match(clients) {}

    RoomHarness& room() { return match.room; }

    // False (with a failure noted) when the room did not come about.
    bool Start(int joined) {
        if (!room().ConnectAll()) return false;
        room().On(0, [] {
            engine::net::RoomOptions options;
            options.maxPlayers = 12;
            engine::net::Network::CreateRoom("match", options);
        });
        if (!room().RunUntil([&] { return room().InRoom(0); })) return false;
        members_ = 1;
        for (int c = 1; c < joined; ++c)
            if (!Join(c)) return false;
        return room().RunUntil([&] {
            for (int c = 0; c < members_; ++c)
                if (room().On(c, [] { return TeamSpawning::LocalPlayerTeam(); }) == Team::Unassigned) return false;
            return true;
        }, 3000);
    }

    // Client c joins the room; true once every member sees every other.
    bool Join(int c) {
        room().On(c, [] { engine::net::Network::JoinRoom("match"); });
        ++members_;
        return room().RunUntil([&] {
            for (int i = 0; i < members_; ++i)
                if (room().On(i, [] { return engine::net::Network::players().size(); }) != static_cast<std::size_t>(members_))
                    return false;
            return true;
        });
    }

    // Spawns client c's pawn and steps until every member has its body. The pawn's view id.
    int Spawn(int c) {
        const int viewId = room().On(c, [] {
            TeamSpawning::Instance()->Spawn();
            engine::GameObject* body = TeamSpawning::Instance()->LocalPawn();
            PawnHealth* health = body ? body->GetComponent<PawnHealth>() : nullptr;
            return health && health->View ? health->View->viewID : 0;
        });
        EXPECT_NE(viewId, 0);
        EXPECT_TRUE(room().RunUntil([&] { return EveryMember([&] { return RoundRoom::Body(viewId) != nullptr; }); }));
        return viewId;
    }

    // Until the network clock passed every pawn's spawn protection.
    void EndSpawnProtection() {
        room().Run(static_cast<int>(std::ceil((PawnHealth::kSpawnProtectionSeconds + 0.2) / kFrame)));
    }

    bool EveryMember(const std::function<bool()>& check) {
        for (int c = 0; c < members_; ++c)
            if (!room().On(c, check)) return false;
        return true;
    }

    int PlayerId(int c) { return match.PlayerId(c); }
    int members() const { return members_; }

    // The members on `team`, in client order. Damage counts only from a living pawn of the other side,
    // so fixtures pick their attackers and victims by team.
    std::vector<int> OnTeam(Team team) {
        std::vector<int> clients;
        for (int c = 0; c < members_; ++c)
            if (room().On(c, [] { return TeamSpawning::LocalPlayerTeam(); }) == team) clients.push_back(c);
        return clients;
    }
    // Alpha's members and Beta's; false unless each side holds `each`.
    bool Sides(std::vector<int>& alpha, std::vector<int>& beta, std::size_t each) {
        alpha = OnTeam(Team::Alpha);
        beta = OnTeam(Team::Beta);
        return alpha.size() == each && beta.size() == each;
    }

    // The health of `viewId` on the current client.
    static PawnHealth& Health(int viewId) { return RoundRoom::Part<PawnHealth>(viewId); }

    // Raised on the current client: an event about a pawn with the given content after the view id.
    static void Raise(NetEvent code, engine::net::PropertyArray content, std::vector<int> targets = {}) {
        engine::net::RaiseEventOptions options;
        options.receivers = engine::net::EventReceivers::All;
        options.targetPlayers = std::move(targets);
        engine::net::Network::RaiseEvent(static_cast<std::uint8_t>(code), content, options);
    }

    MapRoom match;

private:
    int members_ = 0;
};

// The game's events one client received, by code, for one pawn.
class ReceivedEvents {
public:
    ReceivedEvents(RoomHarness& room, int client, int viewId) : room_(room), client_(client) {
        room_.On(client_, [&] {
            engine::net::Network::EventReceived().Add(this, [this, viewId](std::uint8_t code,
                                                                            const engine::net::PropertyValue& content, int) {
                const auto* data = content.get_if<engine::net::PropertyArray>();
                const auto* id = data && !data->empty() ? data->front().get_if<std::int32_t>() : nullptr;
                if (id && *id == viewId) codes_.push_back(code);
            });
        });
    }
    ~ReceivedEvents() {
        room_.On(client_, [&] { engine::net::Network::EventReceived().Remove(this); });
    }
    ReceivedEvents(const ReceivedEvents&) = delete;
    ReceivedEvents& operator=(const ReceivedEvents&) = delete;

    int Count(NetEvent code) const {
        int n = 0;
        for (std::uint8_t c : codes_) n += c == static_cast<std::uint8_t>(code);
        return n;
    }

private:
    RoomHarness& room_;
    int client_;
    std::vector<std::uint8_t> codes_;
};

}  // namespace torvex::test
