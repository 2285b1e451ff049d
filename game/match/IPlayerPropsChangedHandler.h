#pragma once
#include "engine/core/Player.h"

namespace torvex {

// A component below a QuorelEventDispatcher that is told of every change of a player's properties.
class IPlayerPropsChangedHandler {
public:
    virtual ~IPlayerPropsChangedHandler() = default;
    virtual void Handle(const engine::net::Player& player, const engine::net::PropertyMap& props) = 0;
};

}  // namespace torvex
