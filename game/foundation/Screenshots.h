#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"

namespace torvex {

// A screenshot tool that is switched off in the game: it disables itself as it wakes.
class Screenshots final : public engine::Behaviour {
public:
    static inline engine::PerClient<int> screen{0};

protected:
    void Awake() override { SetEnabled(false); }
};

}  // namespace torvex
