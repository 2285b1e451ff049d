#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/PropertyValue.h"
#include "engine/net/Protocol.h"
#include "server/HeldTraffic.h"

namespace engine::net::server {

// A room on the server: its players, properties and the room cache that late joiners receive.
struct ServerRoom {
    struct Member {
        int peer = 0;
        std::string nickname;
        PropertyMap properties;
        // What the member's connection is owed until the room's next relay tick: the server's record of
        // the connection holds it, and outlives the membership. Reached from here, the relay of a message
        // to a room costs no look-up per member.
        HeldTraffic* held = nullptr;
    };
    // One kept message. Instantiations reach a joiner first, then calls and events, each in room order.
    struct CacheEntry {
        enum class Kind { Instantiation, Call, Event } kind = Kind::Event;
        int sender = 0;
        int viewId = 0;
        std::uint8_t code = 0;
        PropertyValue content;
        protocol::Message message;
    };

    std::string version;
    std::string name;
    std::uint8_t maxPlayers = 255;
    bool isOpen = true;
    bool isVisible = true;
    PropertyMap properties;
    std::vector<std::string> lobbyProperties;
    // The server time its clock starts from (it reads 1 then): chosen by the server, up to a tick before
    // the room was made, so that its relay ticks fall on its relay phase (see RelayPhases).
    double createdAt = 0.0;
    int relayPhase = 0;
    std::map<int, Member> members;   // by player id
    int nextPlayerId = 1;
    int masterId = 0;
    std::vector<CacheEntry> cache;
    std::map<int, int> views;        // instantiated view id -> owner (0: the room)

    double nextRelay = 0.0;          // server time of the room's next relay tick

    // How long after whole fractions of the room's clock its relay ticks fall. The clients' send ticks are
    // on whole fractions (the game sends 6 times a second, on whole sixths): what they sent together has
    // arrived by then, with room for clocks a few milliseconds apart, and goes on in one datagram to each
    // member.
    static constexpr double kRelayDelay = 1.0 / 24.0;

    double Time(double now) const { return now - createdAt + 1.0; }
    // The first relay tick after `now` (see kRelayDelay).
    double NextRelayTick(double now, double ticksPerSecond) const;
    // The room time of the first relay tick at or after room time `roomTime`.
    static double FirstRelayTick(double roomTime, double ticksPerSecond);
    bool IsFull() const { return static_cast<int>(members.size()) >= maxPlayers; }
    bool MatchesLobbyFilter(const PropertyMap& expected) const;
};

}  // namespace engine::net::server
