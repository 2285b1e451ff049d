/*
 * Switches a recorded set of renderers and particle systems off while the local player lives in
 * this body, and on again afterwards. Awake records the set once, OnAttached hides it and points
 * the first-person camera at the body, and Detach shows it.
 */
#include "game/character/pawn/PawnCamera.h"

#include "engine/core/GameObject.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/PawnMovement.h"

namespace torvex {

void PawnCamera::Awake() {
    mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    // Only renderers enabled now are recorded, so Detach does not reveal one that the body keeps
    // switched off.
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>())
        if (renderer->enabled()) mRenderers.emplace_back(renderer);
    for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>())
        if (particles->enabled()) mParticles.emplace_back(particles);
}

void PawnCamera::OnAttached() {
    // A bot is never the local player's own pawn.
    if (!View || !View->isMine || View->isBot) return;
    for (auto& renderer : mRenderers)
        if (renderer) renderer->SetEnabled(false);
    for (auto& particles : mParticles)
        if (particles) particles->SetEnabled(false);
    // A body woken while the map had no main camera yet looks again.
    if (!mCamera) mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    engine::Camera* camera = mCamera.get();
    FPCamera* fpCamera = camera ? camera->GetComponent<FPCamera>() : nullptr;
    if (!fpCamera) return;
    fpCamera->SetTarget(GetComponent<PawnMovement>(), transform().Find(kCameraParentName));
}

void PawnCamera::OnDetached() { Detach(); }

// Also runs for pawns that were never hidden, and may run twice in one life, at death and at
// detach; enabling again changes nothing.
void PawnCamera::Detach() {
    for (auto& renderer : mRenderers)
        if (renderer) renderer->SetEnabled(true);
    for (auto& particles : mParticles)
        if (particles) particles->SetEnabled(true);
}

}  // namespace torvex
