/*
 * Moves a reusable effect to the blast, restarts its particles from nothing and sounds the
 * explosion there, activating the object first if it was inactive.
 */
#include "game/character/weapons/Explosion.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/weapons/SoundManager.h"

namespace torvex {

void Explosion::Play(const engine::Vector3& position) {
    gameObject().SetActive(true);
    transform().SetPosition(position);
    if (auto* particles = GetComponentInChildren<engine::ParticleSystem>()) {
        particles->Clear();
        particles->Play();
    }
    SoundManager::PlayExplosion(position);
}

}  // namespace torvex
