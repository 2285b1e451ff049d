/*
 * Marks an ownerless pawn as offline during the attach pass.
 */
#include "game/character/pawn/OfflinePawn.h"

#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnMovement.h"

namespace torvex {

void OfflinePawn::OnAttached() {
    if (!View || View->ownerId != 0) return;
    // The body's components share this record, so parts attached after this one read 999.
    View->ownerId = kOfflineOwnerId;
    if (auto* movement = GetComponent<PawnMovement>()) movement->SetEnabled(false);
    if (auto* interest = GetComponent<PawnInterestManagement>()) interest->SetEnabled(false);
}

}  // namespace torvex
