/*
 * A single routine polls the round timer and ends once it has closed and hidden the room.
 */
#include "game/match/LockRoom.h"

#include "engine/net/Network.h"
#include "game/match/RoomTimer.h"

namespace torvex {

using engine::net::Network;

void LockRoom::Start() { StartRoutine(Locking()); }

engine::Routine LockRoom::Locking() {
    while (true) {
        // Fetched anew on each pass, since the timer may be destroyed during the wait.
        const RoomTimer* timer = _roomTimer.get();
        if (timer && !Network::offlineMode() && Network::isMasterClient() &&
            timer->TimeToRoundEnd() < kLockBelowSecondsLeft) {
            Network::SetRoomOpen(false);
            Network::SetRoomVisible(false);
            co_return;
        }
        // The lock can therefore come up to about 5 s after the limit is crossed.
        co_await engine::Wait::Seconds(kCheckInterval);
    }
}

}  // namespace torvex
