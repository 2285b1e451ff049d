/*
 * Compares each stamp with the newest one accepted and stores it only if it passes.
 */
#include "game/match/OutOfOrderCheck.h"

#include <cmath>

namespace torvex {

bool OutOfOrderCheck::TryUpdateTimestamp(float timestamp) {
    // After 2.0, a repeated 2.0 or a late 1.5 is refused and leaves the stored stamp unchanged.
    if (!std::isfinite(timestamp) || !(timestamp > mLastTimestamp)) return false;
    mLastTimestamp = timestamp;
    return true;
}

}  // namespace torvex
