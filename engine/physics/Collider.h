#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// Base of every shape the physics world knows. A collider takes part in queries and contacts while it
// is enabled and its object is active; it follows its object's transform (a transform set this frame
// is seen by the next query). A trigger reports overlaps instead of blocking.
class Collider : public Behaviour {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh, Character };

    Shape shape() const { return shape_; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // World-space box around the collider; empty while the collider is disabled.
    Bounds bounds() const;
    // The rigid body on this object or above it, or nullptr.
    Rigidbody* attachedRigidbody() const;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their size or offset changes.
    void GeometryChanged();
    ColliderProxy* proxy() const { return proxy_; }

private:
    friend class BulletScene;
    Shape shape_;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    ColliderProxy* proxy_ = nullptr;   // owned by the physics world while registered
};

}  // namespace engine
