/*
 * Owns one client's scene and advances it by the fixed delta time. Current may create the world,
 * while CurrentOrNull only looks it up.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<BulletScene>()) {}

// Defined here because destroying scene_ needs the full BulletScene type, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep() { scene_->Step(Time::fixedDeltaTime()); }

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindService<PhysicsWorld>() : nullptr;
}

}  // namespace engine
