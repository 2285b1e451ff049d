/*
 * Forwards the static queries and settings to the scene of the current client's physics world, so
 * an answer depends on which client is current at the call. Ray and line casts go through
 * RayScene, which counts them; sphere casts and overlaps go straight to the scene. Each query
 * turns its trigger policy into a plain yes or no before the scene sees it. Raycast and Linecast
 * overloads without a hit parameter pass nullptr and report only whether something was struck.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

BulletScene& Scene() { return PhysicsWorld::Current().scene(); }

// Call this once per ray or line cast: each call adds one to the world's ray count, whether or not
// the cast hits. Everything else here uses Scene, which leaves the count alone.
BulletScene& RayScene() {
    PhysicsWorld& world = PhysicsWorld::Current();
    ++world.counts.rays;
    return world.scene();
}

bool HitsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    // UseGlobal ends up here. The setting is read at each query, so a change takes effect from the
    // next one.
    return Scene().queriesHitTriggers;
}

}  // namespace

Vector3 Physics::gravity() { return Scene().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { Scene().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return Scene().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Scene().queriesHitTriggers = hit; }

// The scene stores whether two layers collide, the reverse of ignore, hence the negation here and
// in the getter.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { Scene().SetLayersCollide(layerA, layerB, !ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !Scene().LayersCollide(layerA, layerB); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return RayScene().Raycast(ray.origin, ray.direction, maxDistance, layerMask, HitsTriggers(q), &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return RayScene().Raycast(ray.origin, ray.direction, maxDistance, layerMask, HitsTriggers(q), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return RayScene().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(q), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return RayScene().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(q), nullptr);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    // Counts as one ray however many hits it writes.
    return RayScene().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, HitsTriggers(q), results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    // The distance limit is the segment's length, which keeps the cast from reaching past end:
    // from (0, 0, 0) to (3, 4, 0) it is 5.
    return RayScene().Raycast(start, end - start, (end - start).magnitude(), layerMask, HitsTriggers(q), &hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
    return RayScene().Raycast(start, end - start, (end - start).magnitude(), layerMask, HitsTriggers(q), nullptr);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Scene().SphereCast(origin, radius, direction, maxDistance, layerMask, HitsTriggers(q), &hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
    return Scene().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, HitsTriggers(q), &hit);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
    // One slot is enough, as a single overlap already answers the question; the collider written
    // there is not used.
    Collider* first[1];
    return Scene().OverlapSphere(position, radius, layerMask, HitsTriggers(q), first) > 0;
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                           QueryTriggerInteraction q) {
    return Scene().OverlapSphere(position, radius, layerMask, HitsTriggers(q), results);
}

void Physics::SyncTransforms() { Scene().SyncTransforms(); }

}  // namespace engine
