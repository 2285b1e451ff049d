#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

class PawnHealth;

// The spawn protection effect on a child of the body: it hides its own object once the pawn's
// protection ends. The pawn's health shows it again when the body starts its next life.
class InvincibilityParticles final : public engine::Behaviour {
protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<PawnHealth> mPawnHealth;
};

}  // namespace torvex
