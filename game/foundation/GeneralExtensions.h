#pragma once

namespace torvex {

struct GeneralExtensions {
    // Only exactly 1 is true: other non-zero values are not.
    static constexpr bool ToBool(int value) { return value == 1; }
    static constexpr int ToInt(bool value) { return value ? 1 : 0; }
};

}  // namespace torvex
