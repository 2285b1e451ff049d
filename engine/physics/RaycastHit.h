#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast struck. `collider` is valid for the frame of the query only: keep a
// Handle<Collider> to hold on to it longer.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;      // on the struck collider's surface
    Vector3 normal;     // of that surface, facing the query
    float distance = 0.f;   // along the query's direction, from its origin

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
