#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Player.h"
#include "game/match/IPlayerJoinedHandler.h"
#include "game/match/IPlayerLeftHandler.h"
#include "game/match/IPlayerPropsChangedHandler.h"

namespace torvex {

// Hands the hub's join, leave and property notifications to the handler components on its own object
// and below it (inactive ones included), collected once when it wakes. The game has no such handlers
// today, so it forwards to nothing.
class QuorelEventDispatcher final : public engine::Behaviour {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerJoined(const engine::net::Player& player);
    void OnPlayerLeft(const engine::net::Player& player);
    void OnPlayerPropertiesChanged(const engine::net::Player& player, const engine::net::PropertyMap& props);

    // Handles, not pointers: a handler component may be destroyed while this one lives.
    std::vector<engine::Handle<IPlayerJoinedHandler>> mJoinHandlers;
    std::vector<engine::Handle<IPlayerLeftHandler>> mLeftHandlers;
    std::vector<engine::Handle<IPlayerPropsChangedHandler>> mPropsChangedHandlers;
};

}  // namespace torvex
