#pragma once
#include "engine/core/Player.h"

namespace torvex {

// A component below a QuorelEventDispatcher that is told of every remote player leaving the room.
class IPlayerLeftHandler {
public:
    virtual ~IPlayerLeftHandler() = default;
    virtual void Handle(const engine::net::Player& player) = 0;
};

}  // namespace torvex
