#pragma once
#include "engine/core/Behaviour.h"
#include "game/hud/ScreenFading.h"

namespace torvex {

// Uncovers the screen when a scene that holds it starts, if the fader is still there.
class FadingController final : public engine::Behaviour {
public:
    static constexpr float kFadeOutSeconds = 1.f;

protected:
    void Start() override {
        if (ScreenFading* fader = ScreenFading::Instance->get()) fader->FadeOut(kFadeOutSeconds);
    }
};

}  // namespace torvex
