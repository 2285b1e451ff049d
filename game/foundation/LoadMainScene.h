#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// A launcher left over from an earlier scene flow: scenes may still hold it, it does nothing when it
// starts, and nothing reads its field.
class LoadMainScene final : public engine::Behaviour {
public:
    bool SinglePlayer = true;
};

}  // namespace torvex
