#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Puts a name label on its own object (which carries the LabelAnchor), for checking labels in a scene.
class TestLabel final : public engine::Behaviour {
public:
    static constexpr const char* kText = "YEAH!";

    bool hideBehindWalls = true;

protected:
    void Awake() override;
};

}  // namespace torvex
