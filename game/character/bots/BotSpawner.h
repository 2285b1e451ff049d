#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace torvex {

// A point of a map where offline bots appear.
class BotSpawner final : public engine::Behaviour {
public:
    // Bots appear this far above the point, clear of the floor.
    static constexpr float kLift = 0.2f;

    // Makes one bot of the named template here, facing a random way, under the scene's "PawnParent"
    // (so that its pawn components find the pawn hub), and attaches its pawn components as a bot's.
    engine::GameObject& SpawnBot(const std::string& botTemplate);
};

}  // namespace torvex
