/*
 * Stores one number, the round's end time, in the room and derives the other figures from it.
 * TryStart writes it; RoundEndTime reads and checks it for the rest. Awake must run first, because
 * the static methods take the round length from the shared copy it makes.
 */
#include "game/match/RoomTimer.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/RemoteCalls.h"

namespace torvex {

using engine::net::Network;

RoomTimer::RoomTimer() { RegisterInvokable(kDebugStopInvokable, &RoomTimer::DebugStop); }

void RoomTimer::RegisterRemoteCalls() {
    if (!engine::net::RemoteCalls::IsRegistered(kDebugHaltRpc))
        engine::net::RemoteCalls::Register<&RoomTimer::RpcDebugHalt>(kDebugHaltRpc);
}

void RoomTimer::Awake() { *sRoundDuration = static_cast<float>(_roundDuration); }

void RoomTimer::SetSingleplayer(bool offlineMode) { *s_SinglePlayer = offlineMode; }

void RoomTimer::TryStart() {
    if (!Network::isMasterClient()) return;
    double endTime = 0.0;
    // The end time must come from the same clock that TimeSinceRoundStart reads later, so each
    // branch sets the flag together with the time.
    if (Network::offlineMode()) {
        *s_SinglePlayer = true;
        endTime = static_cast<double>(engine::Time::time() + static_cast<float>(_roundDuration));
    } else {
        *s_SinglePlayer = false;
        endTime = Network::time() + static_cast<double>(_roundDuration);
    }
    Network::SetRoomProperties({{RoundEndTimePropertyName, endTime}});
}

std::optional<double> RoomTimer::RoundEndTime() {
    if (!Network::inRoom()) return std::nullopt;
    const auto* value = Network::FindRoomProperty(RoundEndTimePropertyName);
    if (!value) return std::nullopt;
    const double* endTime = value->get_if<double>();
    if (!endTime || !std::isfinite(*endTime)) return std::nullopt;
    return *endTime;
}

// Only the presence of a valid end time counts, so a round whose end has passed still reads as
// running.
bool RoomTimer::IsRunning() { return RoundEndTime().has_value(); }

double RoomTimer::RoundStartTimestamp() {
    return RoundEndTime().value_or(0.0) - static_cast<double>(*sRoundDuration);
}

float RoomTimer::TimeSinceRoundStart() {
    if (!IsRunning()) return 0.f;
    const double now = *s_SinglePlayer ? static_cast<double>(engine::Time::time()) : Network::time();
    return static_cast<float>(now - RoundStartTimestamp());
}

float RoomTimer::TimestampToTimeSinceStart(double timestamp) const {
    return static_cast<float>(timestamp - RoundStartTimestamp());
}

int RoomTimer::TimeToRoundEnd() const {
    const float left = std::trunc(static_cast<float>(_roundDuration) - TimeSinceRoundStart());
    // With 300 s and 12.4 s elapsed, 287.6 is cut to 287. The negated test also turns NaN into 0.
    if (!(left > 0.f)) return 0;
    // The largest int rounds up to 2147483648 as a float, so equality must be caught before the
    // cast.
    if (left >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(left);
}

void RoomTimer::RpcDebugHalt() { Invoke(kDebugStopInvokable, kDebugStopDelay); }

}  // namespace torvex
