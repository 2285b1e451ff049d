/*
 * Casts rays through the physics engine with a layer mask fixed at construction: Cast uses that
 * mask, and the Scan defined here uses the default raycast layers instead.
 */
#include "game/character/weapons/Hitscan.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

namespace torvex {

Hitscan::Hitscan(bool botWeapon)
    : Mask(engine::LayerMask::GetMask({"Default", botWeapon ? "LocalPlayer" : "Enemies"})) {}

bool Hitscan::Cast(const engine::Ray& ray, int range, engine::RaycastHit& hit) const {
    return engine::Physics::Raycast(ray, hit, static_cast<float>(range), Mask);
}

bool Hitscan::Scan(const engine::Ray& ray, int range, engine::RaycastHit& hit) const {
    return engine::Physics::Raycast(ray, hit, static_cast<float>(range), engine::Physics::DefaultRaycastLayers);
}

}  // namespace torvex
