#pragma once
#include <span>

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace torvex {

// Places chickens for a scene that wants them; nothing in the match flow calls it.
class ChickenManager final : public engine::Behaviour {
public:
    static constexpr float kScatter = 15.f;              // around the chosen point
    static constexpr float kMeshSearchDistance = 20.f;

    // Master client only: one room-owned "chck" on the mesh near a point drawn from `spawnPoints`.
    // Nothing when the list is empty, the drawn point is gone or no mesh lies near it. True when one
    // was made.
    static bool SpawnChicken(std::span<engine::Transform* const> spawnPoints);
};

}  // namespace torvex
