#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace torvex {

// Targets for wired calls that show or hide the component's own object.
class SelfActivationSwitch final : public engine::Behaviour {
public:
    void Activate() { gameObject().SetActive(true); }
    void Deactivate() { gameObject().SetActive(false); }
};

}  // namespace torvex
