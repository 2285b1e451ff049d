#pragma once
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// Footsteps and the ladder sound of a pawn. So far it holds what the state stream tells it about a
// remote pawn: whether it falls, which silences its feet.
class PawnFootsteps final : public PawnComponent {
public:
    // Set by the state stream from the record's falling flag.
    bool IsRemoteFalling = false;

    void OnAttached() override { IsRemoteFalling = false; }
};

}  // namespace torvex
