#pragma once
// Header-only like RoomHarness: the programs that use it link game_scenes and server_core.
#include <string>

#include "engine/net/Network.h"
#include "game/foundation/SceneNames.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/RoomHarness.h"

namespace torvex::test {

// N clients with a map scene loaded, all in one room of the in-process service. Client i is called
// "P{i}"; client 0 made the room.
class MapRoom {
public:
    explicit MapRoom(int clients, int map = 1, std::uint64_t seed = 1)
        : registered_((GameSetup::RegisterAll(), true)), room(clients, seed) {
        for (int i = 0; i < clients; ++i)
            room.On(i, [&] {
                room.clients().engine(i).scenes().LoadNow(SceneNames::Map(map));
                engine::net::Network::SetNickname(std::string(1, 'P').append(std::to_string(i)));   // GCC 12 warns wrongly on "P" + ...
            });
    }

    // Connects every client and brings them into one room; false when that did not happen.
    bool JoinAll() {
        if (!room.ConnectAll()) return false;
        room.On(0, [] {
            engine::net::RoomOptions options;
            options.maxPlayers = 12;
            engine::net::Network::CreateRoom("match", options);
        });
        if (!room.RunUntil([&] { return room.InRoom(0); })) return false;
        for (int i = 1; i < room.size(); ++i) room.On(i, [] { engine::net::Network::JoinRoom("match"); });
        return room.RunUntil([&] {
            for (int i = 0; i < room.size(); ++i)
                if (!room.InRoom(i) || room.On(i, [] { return engine::net::Network::players().size(); }) !=
                                           static_cast<std::size_t>(room.size()))
                    return false;
            return true;
        });
    }

    int PlayerId(int client) { return room.On(client, [] { return engine::net::Network::localPlayerId(); }); }

private:
    bool registered_;

public:
    RoomHarness room;
};

}  // namespace torvex::test
