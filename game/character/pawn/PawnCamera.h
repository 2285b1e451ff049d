#pragma once
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// The body's link to the first-person camera. Nothing hides the local pawn's own renderers yet, so
// there is nothing to show again when the pawn dies or detaches.
class PawnCamera final : public PawnComponent {
public:
    void Detach() {}
};

}  // namespace torvex
