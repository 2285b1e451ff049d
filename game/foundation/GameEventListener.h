#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventOf.h"
#include "game/foundation/ResponseList.h"

namespace torvex {

// Turns event assets into the responses a scene builder wires: subscribed while enabled.
class GameEventListener final : public engine::Behaviour {
public:
    engine::AssetRef<GameEvent> _gameEvent;                // may be empty
    engine::AssetRef<GameEventString> _gameEventString;    // may be empty
    ResponseList<> _actionToInvoke;
    ResponseList<const std::string&> _actionToInvokeString;

    void OnFired();
    void OnFired(const std::string& param);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr void (GameEventListener::*kOnFired)() = &GameEventListener::OnFired;
    static constexpr void (GameEventListener::*kOnFiredString)(const std::string&) = &GameEventListener::OnFired;
};

}  // namespace torvex
