#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/EngineService.h"

namespace engine {

class BulletScene;

// One client's physics world, an engine service: obtain it with Engine::Current().Service<PhysicsWorld>().
// Its physics step (after each FixedUpdate pass) moves the rigid bodies and then raises the collision
// and trigger callbacks of that step. Game code talks to it through Physics and the components.
class PhysicsWorld final : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void PhysicsStep() override;

    // The current client's world, made on first use.
    static PhysicsWorld& Current();
    // The current client's world when it exists; nullptr during teardown of an engine that never used one.
    static PhysicsWorld* CurrentOrNull();

    BulletScene& scene() { return *scene_; }

    // What this client's physics was asked for so far: a benchmark breaks a frame down with it.
    struct Counts {
        std::uint64_t controllerMoves = 0;   // moves that swept the capsule
        std::uint64_t rays = 0;              // ray and line casts
    };
    Counts counts;

private:
    std::unique_ptr<BulletScene> scene_;
};

}  // namespace engine
