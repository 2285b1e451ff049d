#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// The playable extent of a map, given by the collider on its own object; it logs its minimum and
// maximum x and z once as it wakes, for whoever lays out the map.
class LevelLimits final : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace torvex
