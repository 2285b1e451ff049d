#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"

namespace torvex {

// The round clock. The round's end time is the room property "st", written by the master client when
// the round begins; every client derives from it whether the round runs and how much of it is left.
// Online the clock is the room's shared network clock, so all clients agree; offline it is the
// engine's scaled time, so the offline pause slows the round with everything else.
//
// "st" comes from another client: a value that is not a 64-bit float counts as absent.
class RoomTimer final : public engine::Behaviour {
public:
    static constexpr const char* RoundEndTimePropertyName = "st";
    static constexpr const char* kDebugHaltRpc = "RpcDebugHalt";
    static constexpr const char* kDebugStopInvokable = "DebugStop";
    static constexpr float kDebugStopDelay = 3.f;

    std::int32_t _roundDuration = 0;   // whole seconds; set by the scene builder from assets/config

    RoomTimer();
    // Before the first engine starts.
    static void RegisterRemoteCalls();

    // Whether the clock runs on the engine's time instead of the network clock.
    void SetSingleplayer(bool offlineMode);
    // Master client only: writes a fresh end time, whether or not one is there already.
    void TryStart();

    static bool IsRunning();
    // Seconds since the round began on the clock of the play mode; 0 while the round does not run.
    static float TimeSinceRoundStart();
    // Where a network time stamp lies relative to the round's beginning (negative before it).
    float TimestampToTimeSinceStart(double timestamp) const;
    // Whole seconds left, cut toward zero and never below 0; the full duration while not running.
    int TimeToRoundEnd() const;

    // Sent by no client; kept for the debug tools that halt a round.
    void RpcDebugHalt();
    void DebugStop() {}

protected:
    void Awake() override;

private:
    static std::optional<double> RoundEndTime();
    static double RoundStartTimestamp();

    static inline engine::PerClient<float> sRoundDuration{0.f};
    static inline engine::PerClient<bool> s_SinglePlayer{false};
};

}  // namespace torvex
