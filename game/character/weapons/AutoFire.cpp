/*
 * Casts a ray from the screen centre each frame and keeps the hit box found and its distance.
 */
#include "game/character/weapons/AutoFire.h"

#include <optional>

#include "game/match/TeamSpawning.h"

namespace torvex {

void AutoFire::Awake() { mCamera = engine::Camera::main(); }

void AutoFire::Update() {
    IHitBox* box = nullptr;
    std::optional<engine::RaycastHit> hit;
    if (engine::Camera* camera = mCamera.get())
        box = mHitscan.Scan<IHitBox>(camera->ViewportPointToRay(Half), ProbeRange, hit);
    mHitBox = box;
    // A box that cannot take damage from the local player's team stays in mHitBox, but its
    // distance reads as the maximum.
    mDistance = box && hit && box->CanTakeDamage(TeamSpawning::LocalPlayerTeam()) ? hit->distance
                                                                                 : std::numeric_limits<float>::max();
}

void AutoFire::OnDisable() { mHitBox.Reset(); }

}  // namespace torvex
