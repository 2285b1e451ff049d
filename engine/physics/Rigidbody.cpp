/*
 * Keeps a rigid body's settings and passes changes on to the physics scene while the body is in
 * it. proxy_ tells the two states apart: with it, velocities are read from and written to the
 * Bullet body; without it, the stored fields answer.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
void Changed(Rigidbody& rb) {
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->scene().BodySettingsChanged(rb);
}
}  // namespace

// A body found above a collider may now be this one (see BulletScene::AttachedBody).
void Rigidbody::Awake() { PhysicsWorld::Current().scene().RigidbodyWoke(); }

void Rigidbody::OnEnable() { PhysicsWorld::Current().scene().Add(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->scene().Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass above zero, since AddForce divides by it: SetMass(0) stores 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (proxy_) Changed(*this);
}

void Rigidbody::SetDrag(float drag) { drag_ = std::max(drag, 0.f); }

void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(drag, 0.f); }

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (proxy_) Changed(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (proxy_) Changed(*this);
}

Vector3 Rigidbody::velocity() const { return proxy_ ? ToEngine(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    if (!proxy_) return;
    proxy_->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so without this a new velocity would wait until
    // something else woke it.
    proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? ToEngine(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    angularVelocity_ = velocity;
    if (!proxy_) return;
    proxy_->body->setAngularVelocity(ToBt(velocity));
    proxy_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    if (!proxy_) {
        // Out of the world the body keeps only its velocity; forces over time have nothing to act on.
        if (mode == ForceMode::Impulse) velocity_ += force / mass_;
        else if (mode == ForceMode::VelocityChange) velocity_ += force;
        return;
    }
    btRigidBody& body = *proxy_->body;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
        // Multiplying by the mass cancels Bullet's later division by it: an acceleration of 3 on
        // mass 2 goes in as a force of 6 and comes out as 3 again.
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        // Added straight to the velocity, so mass plays no part: 3 adds 3 at mass 2, where Impulse
        // would add 1.5.
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBt(force)); break;
    }
    body.activate(true);
}

// False for a body out of the world and for a kinematic one, whatever Bullet's own activation
// state.
bool Rigidbody::IsSleeping() const { return proxy_ && !isKinematic_ && !proxy_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (proxy_) proxy_->body->activate(true);
}

}  // namespace engine
