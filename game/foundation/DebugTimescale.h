#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace torvex {

// Forces the engine's time scale every frame. Left at 0 it freezes game time.
class DebugTimescale final : public engine::Behaviour {
public:
    float scale = 0.f;

protected:
    void Update() override { engine::Time::SetTimeScale(scale); }
};

}  // namespace torvex
