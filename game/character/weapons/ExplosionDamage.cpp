/*
 * Turns one blast into damage calls: a sphere query on the receivers' layer gathers colliders, a
 * line test drops those behind cover, and the distance sets the amount handed to each receiver
 * that remains. DealDamage runs the same path from the object's own position.
 */
#include "game/character/weapons/ExplosionDamage.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/weapons/ExplosionHitReceiver.h"
#include "game/character/weapons/Weapon.h"
#include "game/foundation/GameLayers.h"
#include "game/foundation/Layers.h"

namespace torvex {

// With range 9 and damage 100, distance 6 lies halfway between 3 and 9 and gives about 50.
int ExplosionDamage::DamageAt(float distance, float range, int damage) {
    if (!(distance <= range)) return 0;   // also a distance that is not a number
    return Weapon::DamageDropOff(distance, kFullDamageDistance, range, 0, damage);
}

void ExplosionDamage::Damage(const engine::Vector3& position, float range, int damage, int ownerId, Team ownerTeam,
                             bool isGrenade) {
    if (ownerId != engine::net::Network::localPlayerId() || !engine::Vector3::IsFinite(position)) return;
    auto& buffer = *sBuffer;
    const int found = engine::Physics::OverlapSphere(position, range, std::span<engine::Collider*>(buffer),
                                                     engine::LayerMask::Bit(GameLayers::ExplosionHitReceivers),
                                                     engine::QueryTriggerInteraction::Collide);
    // Handles rather than raw pointers, so a collider destroyed midway through the loop below
    // reads as null instead of dangling.
    std::array<engine::Handle<engine::Collider>, kBufferSize> hits;
    for (int i = 0; i < found; ++i) hits[static_cast<std::size_t>(i)] = engine::Handle<engine::Collider>(buffer[static_cast<std::size_t>(i)]);

    // Only the sight test uses the raised point; distance and hit direction are still measured
    // from the true centre.
    const engine::Vector3 sightFrom = position + engine::Vector3::up * kSightLift;
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = hits[static_cast<std::size_t>(i)].get();
        if (!collider) continue;   // gone while an earlier receiver's damage was dealt
        auto* receiver = collider->GetComponent<ExplosionHitReceiver>();
        if (!receiver) continue;
        const engine::Vector3 at = receiver->transform().position();
        if (engine::Physics::Linecast(sightFrom, at, Layers::DefaultMask(), engine::QueryTriggerInteraction::Ignore))
            continue;
        const int amount = DamageAt(engine::Vector3::Distance(position, at), range, damage);
        // The query matches colliders but the distance runs to the receiver's position, so one
        // that merely reaches into the sphere can get 0 and is skipped.
        if (amount < 1) continue;
        // The line of sight struck nothing, so the receiver's own place stands for the hit, facing the blast.
        receiver->TakeDamage(amount, ownerId, ownerTeam, at, (position - at).normalized(), isGrenade, position);
    }
}

void ExplosionDamage::DealDamage(float range, int damage, int ownerId, Team ownerTeam, bool isGrenade) {
    Damage(transform().position(), range, damage, ownerId, ownerTeam, isGrenade);
}

}  // namespace torvex
