/*
 * Reuses one child particle system for every hit, placing and turning this object before the burst
 * so that the new particles start from the hit.
 */
#include "game/character/pawn/BloodSquirts.h"

#include "engine/core/GameObject.h"

namespace torvex {

void BloodSquirts::Awake() { mParticles = engine::Handle<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>(true)); }

void BloodSquirts::SquirtBlood(const engine::Vector3& point, const engine::Vector3& normal) {
    if (!mParticles) return;
    transform().SetPosition(point);
    transform().LookAt(point + normal);
    mParticles->Emit(kParticlesPerSquirt);
}

}  // namespace torvex
