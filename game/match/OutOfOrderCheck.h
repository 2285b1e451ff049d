#pragma once
#include <limits>

namespace torvex {

// Accepts only stamps strictly newer than the newest one accepted so far, so late or repeated records
// of a stream are ignored.
class OutOfOrderCheck {
public:
    // Keeps and accepts a strictly newer stamp. A stamp that is not finite is never accepted: the stamps
    // come from other clients, and one infinite stamp would shut out every later record.
    bool TryUpdateTimestamp(float timestamp);

private:
    float mLastTimestamp = std::numeric_limits<float>::lowest();
};

}  // namespace torvex
