#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
