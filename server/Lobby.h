#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PropertyValue.h"
#include "engine/net/Protocol.h"

namespace engine::net::server {

// The one lobby over the hosts of a server process. Each host (a RelayServer on its own thread and port)
// owns its rooms and publishes what matchmaking needs of them here; a host asks the lobby where a room is,
// or where a new one goes, and hands a client that must continue on another host a ticket for it.
// Every call takes the lobby's lock; none holds it while touching a host.
class Lobby {
public:
    struct RoomEntry {
        int host = 0;
        std::uint64_t serial = 0;   // creation order over all hosts: random joins fill the oldest first
        std::string version, name;
        std::uint8_t maxPlayers = 255;
        int players = 0;
        bool isOpen = true, isVisible = true;
        PropertyMap listed;   // the lobby-listed properties only
        double reservedUntil = 0.0;   // not 0: placed, its creator on the way; not joinable, gone after this
        bool MatchesFilter(const PropertyMap& expected, std::uint8_t expectedMaxPlayers) const;
    };
    // The request a moved client's new host carries out for it: a CreateRoom, JoinRoom or (resolved to a
    // room name) a JoinRandomRoom's join, with the failure code of the request the client made.
    struct Ticket {
        int host = 0;
        double expires = 0.0;
        std::uint8_t operation = 0;   // an OperationFailed::k* code
        protocol::Message request;
    };

    // `ports[i]` is host i's port.
    explicit Lobby(std::vector<std::uint16_t> ports) : ports_(std::move(ports)), players_(ports_.size(), 0) {}

    int hostCount() const { return static_cast<int>(ports_.size()); }
    std::uint16_t port(int host) const { return ports_.at(static_cast<std::size_t>(host)); }

    // The host for a new room: the one with the fewest seats taken or promised (players, plus the open
    // seats of its rooms), `preferred` on a tie. Reserves the name: false when a room of that name exists.
    std::optional<int> PlaceRoom(const std::string& version, const std::string& name, std::uint8_t maxPlayers,
                                 int preferred, double now, double reserveFor);
    // A name no room of `version` has.
    std::string UniqueName(const std::string& version);
    void Publish(const RoomEntry& entry);   // by (version, name); creates it after PlaceRoom
    void Remove(const std::string& version, const std::string& name);
    std::optional<RoomEntry> Find(const std::string& version, const std::string& name) const;
    std::optional<RoomEntry> FindRandom(const std::string& version, const PropertyMap& expected,
                                        std::uint8_t expectedMaxPlayers) const;

    // 0 when too many tickets are open. Tickets that expired before `now` are forgotten.
    std::uint64_t IssueTicket(Ticket ticket, double now);
    // The ticket's request, once, and only on the host it was issued for and before it expired.
    std::optional<Ticket> Claim(std::uint64_t ticket, int host, double now);

    void SetPlayers(int host, int players);
    // Clients connected to the hosts, a client that is moving counted once.
    int playersOnline() const;
    int roomsOnline() const;

private:
    using Key = std::pair<std::string, std::string>;   // version, name
    int SeatsOf(int host) const;

    mutable std::mutex mutex_;
    std::vector<std::uint16_t> ports_;
    std::vector<int> players_;   // clients connected to each host
    std::map<Key, RoomEntry> rooms_;
    std::map<std::uint64_t, Ticket> tickets_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextTicket_ = 0x9e3779b97f4a7c15ull;
    unsigned long long nameSerial_ = 0;
};

}  // namespace engine::net::server
