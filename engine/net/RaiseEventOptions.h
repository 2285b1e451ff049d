#pragma once
#include <cstdint>
#include <vector>

namespace engine::net {

enum class EventReceivers : std::uint8_t { Others, All, MasterClient };
inline constexpr std::uint8_t kEventReceiversLast = static_cast<std::uint8_t>(EventReceivers::MasterClient);

// AddToRoomCache keeps the event for later joiners (it goes when its sender leaves). RemoveFromRoomCache
// is not delivered: it removes the sender's cached events of the same code whose content equals this one.
enum class EventCaching : std::uint8_t { DoNotCache, AddToRoomCache, RemoveFromRoomCache };
inline constexpr std::uint8_t kEventCachingLast = static_cast<std::uint8_t>(EventCaching::RemoveFromRoomCache);

// Codes from this one up are the service's own; the game raises 0-199.
inline constexpr std::uint8_t kFirstReservedEventCode = 200;

struct RaiseEventOptions {
    EventReceivers receivers = EventReceivers::Others;
    std::vector<int> targetPlayers;    // when not empty, only these players (receivers is then ignored)
    std::uint8_t interestGroup = 0;    // 0: everybody; else only the group's subscribers
    EventCaching caching = EventCaching::DoNotCache;
    bool reliable = true;
};

}  // namespace engine::net
