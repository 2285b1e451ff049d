#pragma once

namespace engine {

// Surface response of a collider. When two colliders touch, each value is the average of both sides.
struct PhysicsMaterial {
    float friction = 0.6f;     // 0: ice; 1 and above: rubber
    float bounciness = 0.f;    // 0: no bounce; 1: keeps all its speed
};

}  // namespace engine
