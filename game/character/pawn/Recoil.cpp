#include "game/character/pawn/Recoil.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"

namespace torvex {

void Recoil::OnEnable() {
    mRecoil = 0.f;
    PawnShooting::LocalPlayerShot->Add<&Recoil::OnLocalPlayerShot>(this);
}

void Recoil::OnDisable() { PawnShooting::LocalPlayerShot->Remove<&Recoil::OnLocalPlayerShot>(this); }

void Recoil::OnLocalPlayerShot() {
    PawnMovement* local = PawnMovement::Local();
    if (!local) return;
    // Only as far as the pitch limit: the movement would clamp the rest away, and returning the full kick
    // would then leave the view lower than before the shot.
    const float kick = std::min(_recoilAmount, std::max(0.f, local->Pitch() + PawnMovement::kPitchLimit));
    mRecoil += kick;
    local->AddRecoil(kick);
}

void Recoil::Update() {
    if (_returnSpeed == 0.f || !(mRecoil > 0.f)) return;
    PawnMovement* local = PawnMovement::Local();
    if (!local) {
        mRecoil = 0.f;   // the pawn is gone, and its kick with it
        return;
    }
    const float step = std::min(mRecoil, engine::Time::deltaTime() * _returnSpeed);
    mRecoil -= step;
    local->RemoveRecoil(step);
}

}  // namespace torvex
