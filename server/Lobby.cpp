/*
 * Keeps the directory shared by the game hosts: rooms keyed by version and name, player counts per
 * host, and tickets for clients moving between hosts. PlaceRoom reserves a name on the least
 * loaded host, Publish turns that entry into a listed room, and Remove drops it. IssueTicket and
 * Claim form the two ends of a move. The public operations here lock one mutex and return copies,
 * so results stay valid after the lock is released.
 */
#include "server/Lobby.h"

#include <algorithm>
#include <random>

namespace engine::net::server {

namespace {
constexpr std::size_t kMaxOpenTickets = 1 << 16;   // a flood of room requests cannot grow the lobby without end
}

// An expectedMaxPlayers of 0 accepts rooms of any size, and an empty `expected` accepts any
// properties. Otherwise each expected key must be listed with an equal value.
bool Lobby::RoomEntry::MatchesFilter(const PropertyMap& expected, std::uint8_t expectedMaxPlayers) const {
    if (reservedUntil != 0.0 || !isOpen || !isVisible || players >= maxPlayers) return false;
    if (expectedMaxPlayers != 0 && maxPlayers != expectedMaxPlayers) return false;
    for (const auto& [key, value] : expected) {
        auto it = listed.find(key);
        if (it == listed.end() || !(it->second == value)) return false;
    }
    return true;
}

// Takes no lock, so the caller must hold mutex_. Free seats count as load: 12 players plus rooms
// at 3 of 8 and 8 of 8 give 12 + 5 + 0 = 17.
int Lobby::SeatsOf(int host) const {
    int seats = players_[static_cast<std::size_t>(host)];
    for (const auto& [key, room] : rooms_)
        if (room.host == host) seats += std::max(0, room.maxPlayers - room.players);
    return seats;
}

std::optional<int> Lobby::PlaceRoom(const std::string& version, const std::string& name, std::uint8_t maxPlayers,
                                    int preferred, double now, double reserveFor) {
    std::lock_guard lock(mutex_);
    // Lapsed reservations go first, so they neither block the name nor weigh on a host. A
    // reservedUntil of 0 marks a published room, which does not lapse.
    std::erase_if(rooms_, [&](const auto& r) { return r.second.reservedUntil != 0.0 && r.second.reservedUntil < now; });
    if (rooms_.count({version, name})) return std::nullopt;
    int best = preferred, bestSeats = SeatsOf(preferred);
    for (int host = 0; host < hostCount(); ++host) {
        const int seats = SeatsOf(host);
        // Strictly less, so the preferred host wins ties.
        if (seats < bestSeats) {
            best = host;
            bestSeats = seats;
        }
    }
    RoomEntry entry;
    entry.host = best;
    entry.serial = nextSerial_++;
    entry.version = version;
    entry.name = name;
    entry.maxPlayers = maxPlayers;
    entry.reservedUntil = now + reserveFor;
    rooms_.emplace(Key{version, name}, std::move(entry));
    return best;
}

// Only picks a free name without reserving it; PlaceRoom does that and can still refuse.
std::string Lobby::UniqueName(const std::string& version) {
    std::lock_guard lock(mutex_);
    std::string name;
    do name = "room-" + std::to_string(++nameSerial_);
    while (rooms_.count({version, name}));
    return name;
}

void Lobby::Publish(const RoomEntry& entry) {
    std::lock_guard lock(mutex_);
    auto [it, made] = rooms_.try_emplace(Key{entry.version, entry.name}, entry);
    // An update keeps the room's first serial, and with it its age for FindRandom.
    const std::uint64_t serial = made ? nextSerial_++ : it->second.serial;
    it->second = entry;
    it->second.serial = serial;
}

void Lobby::Remove(const std::string& version, const std::string& name) {
    std::lock_guard lock(mutex_);
    rooms_.erase({version, name});
}

std::optional<Lobby::RoomEntry> Lobby::Find(const std::string& version, const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = rooms_.find({version, name});
    // A reservation blocks its name but is not found as a room.
    if (it == rooms_.end() || it->second.reservedUntil != 0.0) return std::nullopt;
    return it->second;
}

// Picks the matching room with the lowest serial, the oldest, not a random one.
std::optional<Lobby::RoomEntry> Lobby::FindRandom(const std::string& version, const PropertyMap& expected,
                                                  std::uint8_t expectedMaxPlayers) const {
    std::lock_guard lock(mutex_);
    const RoomEntry* oldest = nullptr;
    for (const auto& [key, room] : rooms_)
        if (key.first == version && room.MatchesFilter(expected, expectedMaxPlayers) && (!oldest || room.serial < oldest->serial))
            oldest = &room;
    if (!oldest) return std::nullopt;
    return *oldest;
}

std::uint64_t Lobby::IssueTicket(Ticket ticket, double now) {
    // Tickets are drawn at random so that one client cannot guess and take another's move.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex_);
    std::erase_if(tickets_, [&](const auto& t) { return t.second.expires < now; });
    // 0 means refused, which is why the loop below never issues it as an id.
    if (tickets_.size() >= kMaxOpenTickets) return 0;
    std::uint64_t id = 0;
    while (id == 0 || tickets_.count(id)) id = random();
    tickets_.emplace(id, std::move(ticket));
    return id;
}

std::optional<Lobby::Ticket> Lobby::Claim(std::uint64_t ticket, int host, double now) {
    std::lock_guard lock(mutex_);
    auto it = tickets_.find(ticket);
    // A claim for the wrong host leaves the ticket in place; a successful one uses it up.
    if (it == tickets_.end() || it->second.host != host || it->second.expires < now) return std::nullopt;
    Ticket claimed = std::move(it->second);
    tickets_.erase(it);
    return claimed;
}

void Lobby::SetPlayers(int host, int players) {
    std::lock_guard lock(mutex_);
    // at() throws std::out_of_range for an unknown host.
    players_.at(static_cast<std::size_t>(host)) = players;
}

int Lobby::playersOnline() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (int p : players_) total += p;
    // A client on its way to another host is still counted by the one it leaves until that host sees it go.
    return std::max(0, total - static_cast<int>(tickets_.size()));
}

int Lobby::roomsOnline() const {
    std::lock_guard lock(mutex_);
    // Reservations are counted too.
    return static_cast<int>(rooms_.size());
}

}  // namespace engine::net::server
