#pragma once
#include <cstdint>

namespace engine {

// The per-frame steps run group by group in this order, and within a group in the order in which the
// behaviours were enabled. A behaviour has one group for Update, LateUpdate and FixedUpdate.
enum class ExecutionGroup : std::uint8_t {
    Early,      // bots, the copy of touch input into movement commands
    LedgeRoll,
    Movement,
    Default,
};

inline constexpr int kExecutionGroupCount = 4;

}  // namespace engine
