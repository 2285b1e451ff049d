#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace torvex {

// The death camera on the main camera's object. It does not fly the camera yet, so there is no camera
// to start when a bot kills the local player offline: the killer is not kept.
class FollowKiller final : public engine::Behaviour {
public:
    // The bot that killed the local player offline, or nullptr when the player killed itself.
    static void SetKillerBot(engine::Transform* /*bot*/) {}
};

}  // namespace torvex
