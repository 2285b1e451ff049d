#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A contact reported to ICollisionReceiver: the other side of it, seen from the receiver.
struct Collision {
    Collider* collider = nullptr;     // the other collider; valid during the callback
    Rigidbody* rigidbody = nullptr;   // the other collider's rigid body, or nullptr
    // The other side's velocity minus the receiver's, just before they met.
    Vector3 relativeVelocity;
    Vector3 point;    // a contact point
    Vector3 normal;   // at that point, facing the receiver

    GameObject& gameObject() const;
};

}  // namespace engine
