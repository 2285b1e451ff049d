/*
 * Blends accepted clock samples into a running offset; at rate 0.1, an offset of 10 and a sample
 * of 12 give 10.2.
 */
#include "game/match/TimeIntegrator.h"

namespace torvex {

bool TimeIntegrator::UpdateOffset(float remoteTime, float localRealTime) {
    if (!mRemoteTimeOutOfOrderCheck.TryUpdateTimestamp(remoteTime)) return false;
    const float sample = remoteTime - localRealTime;
    mLocalOffset = mLocalOffset == kNoSample ? sample : sample * IntegrationRate + mLocalOffset * (1.f - IntegrationRate);
    return true;
}

}  // namespace torvex
