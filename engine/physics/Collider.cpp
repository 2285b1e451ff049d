/*
 * Keeps a collider in the current client's physics scene while it is enabled, and has the scene
 * rebuild it when its trigger state, material or shape changes. Changes made while it is out of
 * the scene are only stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::OnEnable() { PhysicsWorld::Current().scene().Add(*this); }

void Collider::OnDisable() {
    // During engine teardown there may be no world left to remove it from.
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->scene().Remove(*this);
}

void Collider::GeometryChanged() {
    if (proxy_) PhysicsWorld::Current().scene().Rebuild(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    GeometryChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    GeometryChanged();
}

Bounds Collider::bounds() const {
    if (!proxy_) return {};
    return PhysicsWorld::Current().scene().BoundsOf(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

}  // namespace engine
