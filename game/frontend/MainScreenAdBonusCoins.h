#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/frontend/AdBehaviour.h"

namespace engine::ui {
class Button;
}

namespace torvex {

class Money;

// The main screen's bonus button: a watched advert pays `_value` coins, stored and flushed at once.
// A hidden button is shown when an advert becomes ready (looked at every 3 s until it first shows).
class MainScreenAdBonusCoins final : public AdBehaviour {
public:
    static constexpr float kPollInterval = 3.f;   // seconds of game time

    engine::AssetRef<Money> _money;
    std::int32_t _value = 0;
    engine::Handle<engine::ui::Button> _button;

    void Play(engine::GameObject& button);

protected:
    bool CanShowIfAvailable() override { return true; }
    void OnAdPlayed(bool finished) override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Polling();
};

}  // namespace torvex
