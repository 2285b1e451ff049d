#pragma once
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// On a pawn without a network owner (owner id 0): gives it the owner id 999 in the shared record, so
// every later reader sees 999, and switches off its movement and interest management.
class OfflinePawn final : public PawnComponent {
public:
    static constexpr int kOfflineOwnerId = 999;

    void OnAttached() override;
};

}  // namespace torvex
