#pragma once
#include "engine/core/Asset.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/foundation/BoolVariable.h"

namespace torvex {

// The pawn's shooting component, so far only the part the movement calls when the pawn steps off a
// ladder: giving the weapon back. Weapons, firing and the first-person weapon view come with combat.
class PawnShooting final : public PawnComponent {
public:
    // True while the local pawn may shoot.
    engine::AssetRef<BoolVariable> _isShootingEnabled;

    // Nothing for a dead pawn; otherwise the component runs again and shooting is allowed.
    void Enable();
    // No shooting, as while the pawn climbs a ladder.
    void Disable();
};

}  // namespace torvex
