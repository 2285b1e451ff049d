#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "server/ServerRoom.h"

namespace engine::net::server {

// The phases of one host's relay ticks. A room's clock starts where the server puts it, so every room's
// ticks are put on one of kPhases evenly spaced phases of the tick period, the one with the fewest rooms.
// However many rooms a host holds, their ticks then fall on at most kPhases instants a period, each a pass
// that relays about as many rooms as the next; a pass walks every ENet peer, so passes are what to save.
class RelayPhases {
public:
    // 48 phases of a 1/6 s tick are 3.5 ms apart: the host passes at least that often under load, so its
    // socket never holds much, and a pass relays 1/48 of the rooms.
    static constexpr int kPhases = 48;

    explicit RelayPhases(double ticksPerSecond) : period_(1.0 / ticksPerSecond), rooms_(kPhases, 0) {}

    // The least used phase, now used by one room more.
    int Take() {
        const auto least = std::min_element(rooms_.begin(), rooms_.end());
        ++*least;
        return static_cast<int>(least - rooms_.begin());
    }
    void Give(int phase) {
        if (phase < 0 || phase >= kPhases) return;
        int& rooms = rooms_[static_cast<std::size_t>(phase)];
        if (rooms > 0) --rooms;
    }
    int rooms(int phase) const { return rooms_.at(static_cast<std::size_t>(phase)); }

    // The server time at which a room made at `now` on `phase` takes its clock's origin (see
    // ServerRoom::createdAt): at most one period before `now`, and such that the room's relay ticks
    // (ServerRoom::kRelayDelay after the whole periods of its clock) fall at the server times phase/kPhases
    // of a period after whole periods.
    double ClockOrigin(int phase, double now) const {
        // ServerRoom::Time reads 1 at the origin.
        const double anchor = 1.0 - ServerRoom::kRelayDelay + period_ * phase / kPhases;
        return anchor + std::floor((now - anchor) / period_) * period_;
    }

private:
    double period_;
    std::vector<int> rooms_;
};

}  // namespace engine::net::server
