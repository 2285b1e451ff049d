#pragma once
#include <limits>

#include "game/match/OutOfOrderCheck.h"

namespace torvex {

// The smoothed offset between a remote clock and the local one, from stamped samples: each accepted
// sample moves the offset by IntegrationRate of the difference (the pawns use 0.1), so one late packet
// barely moves the playback clock. Samples that are not newer than the last accepted one are ignored.
class TimeIntegrator {
public:
    explicit TimeIntegrator(float integrationRate) : IntegrationRate(integrationRate) {}

    // Seconds on both clocks; false when the sample was not accepted (nothing changes then).
    bool UpdateOffset(float remoteTime, float localRealTime);
    // Before any accepted sample this is far in the past (the lowest float plus the local time).
    float GetRemoteTime(float localRealTime) const { return mLocalOffset + localRealTime; }

    const float IntegrationRate;

private:
    static constexpr float kNoSample = std::numeric_limits<float>::lowest();

    OutOfOrderCheck mRemoteTimeOutOfOrderCheck;
    float mLocalOffset = kNoSample;
};

}  // namespace torvex
