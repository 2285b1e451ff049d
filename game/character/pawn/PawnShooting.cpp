#include "game/character/pawn/PawnShooting.h"

namespace torvex {

void PawnShooting::Enable() {
    if (IsKilled()) return;
    SetEnabled(true);
    if (_isShootingEnabled) _isShootingEnabled->SetValue(true);
}

}  // namespace torvex
