#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` (local space) along one local axis. `height` is the full length, caps
// included; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(Shape::Capsule) {}

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Axis direction() const { return direction_; }
    void SetDirection(Axis axis);

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine
