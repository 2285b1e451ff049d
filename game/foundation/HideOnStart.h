#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace torvex {

// Deactivates its own object before its first frame step, after the others have woken.
class HideOnStart final : public engine::Behaviour {
protected:
    void Start() override { gameObject().SetActive(false); }
};

}  // namespace torvex
