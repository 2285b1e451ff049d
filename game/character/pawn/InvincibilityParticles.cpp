/*
 * Hides its own object once the health found above it reports no protection; without a health the
 * effect stays shown.
 */
#include "game/character/pawn/InvincibilityParticles.h"

#include "engine/core/GameObject.h"
#include "game/character/pawn/PawnHealth.h"

namespace torvex {

void InvincibilityParticles::Start() { mPawnHealth = engine::Handle<PawnHealth>(GetComponentInParent<PawnHealth>()); }

void InvincibilityParticles::Update() {
    if (mPawnHealth && !mPawnHealth->IsInvincible()) gameObject().SetActive(false);
}

}  // namespace torvex
