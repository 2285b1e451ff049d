/*
 * Disables the component as soon as it wakes.
 */
#include "game/character/pawn/PositionReplay.h"

namespace torvex {

void PositionReplay::Awake() { SetEnabled(false); }

}  // namespace torvex
