#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Placed in scenes that are never played in a room (the main menu): when it starts, a client still in
// a room leaves it.
class LeaveQuorelRoom final : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace torvex
