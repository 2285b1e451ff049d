#include "game/character/pawn/PawnShooting.h"

namespace torvex {

void PawnShooting::Enable() {
    if (IsKilled()) return;
    SetEnabled(true);
    if (_isShootingEnabled) _isShootingEnabled->SetValue(true);
}

void PawnShooting::Disable() {
    SetEnabled(false);
    if (_isShootingEnabled) _isShootingEnabled->SetValue(false);
}

}  // namespace torvex
