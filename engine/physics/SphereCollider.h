#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (local space). Its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
