#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

struct BodyProxy;

// A body moved by the physics step: gravity, forces, contacts. It drives its object's transform; setting
// the transform teleports it. Its shape is the first enabled, non-trigger collider on its own object (a
// body without one still falls but touches nothing). A kinematic body follows its transform instead and
// pushes dynamic bodies aside.
class Rigidbody final : public Behaviour {
public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping, per second: each step scales the velocity by 1 / (1 + dt * drag).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;   // radians per second
    void SetAngularVelocity(const Vector3& velocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletScene;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vector3 velocity_;          // kept while the body is out of the world
    Vector3 angularVelocity_;
    BodyProxy* proxy_ = nullptr;   // owned by the physics world while enabled
};

}  // namespace engine
