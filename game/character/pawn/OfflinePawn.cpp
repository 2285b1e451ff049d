#include "game/character/pawn/OfflinePawn.h"

namespace torvex {

void OfflinePawn::OnAttached() {
    if (!View || View->ownerId != 0) return;
    View->ownerId = kOfflineOwnerId;
    // PawnMovement and PawnInterestManagement are switched off here once the body carries them.
}

}  // namespace torvex
