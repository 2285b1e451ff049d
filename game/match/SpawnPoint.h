#pragma once
#include "engine/core/Behaviour.h"
#include "game/character/pawn/SkinColor.h"
#include "game/foundation/Team.h"

namespace torvex {

// A square spawn area of one team in a map. It makes the local player's networked root "pwn" at a
// random spot of the square, half a unit above the point, facing the point's way.
class SpawnPoint final : public engine::Behaviour {
public:
    struct SpawnParams {
        SkinColor skinColor = SkinColor::Black;
    };

    torvex::Team _team = torvex::Team::Unassigned;
    float _squareSize = 1.f;   // side of the square, world units

    torvex::Team Team() const { return _team; }

    // Sets the local player's "T" to the point's team (Alpha offline) first, then instantiates. Returns
    // the root, or nullptr when the service refused to make it.
    engine::GameObject* SpawnLocalPlayer(SpawnParams params);
};

}  // namespace torvex
