/*
 * Publishes the match scene's weapon buttons; a later instance replaces an earlier one.
 */
#include "game/character/pawn/Globals.h"

namespace torvex {

void Globals::Awake() { *Instance = this; }

}  // namespace torvex
