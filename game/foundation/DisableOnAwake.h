#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace torvex {

// Deactivates its own object as soon as it wakes.
class DisableOnAwake final : public engine::Behaviour {
protected:
    void Awake() override { gameObject().SetActive(false); }
};

}  // namespace torvex
