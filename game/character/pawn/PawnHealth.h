#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Asset.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/foundation/BoolVariable.h"

namespace torvex {

// The pawn's life as far as the rest of the pawn needs it so far: alive from attach, spawn protection
// for 5 s of network time after the spawn time, the colliders' layer by owner, and the local pawn's
// spawn announcement. Damage, death and their network events are still to come.
class PawnHealth final : public PawnComponent {
public:
    static constexpr double kSpawnProtectionSeconds = 5.0;

    // Receives true when the local player's pawn starts a life.
    engine::AssetRef<BoolVariable> _isLocalPawnAlive;

    bool IsAlive() const { return mIsAlive; }
    bool IsInvincible() const { return mInvincible; }

    void OnAttached() override;
    void OnBeforeFirstUpdate() override;

protected:
    void Update() override;

private:
    bool mIsAlive = false;      // not alive until attached
    bool mInvincible = false;
    double mSpawnTime = 0.0;
};

}  // namespace torvex
