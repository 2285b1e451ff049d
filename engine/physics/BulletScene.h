#pragma once
// Internal to engine/physics: the Bullet side of one client's physics world. Only this folder's .cpp files
// include it; Bullet's include path is private to the engine_physics target.
//
// Space: the engine is left-handed with Y up, Bullet's algebra has no handedness of its own. Vectors and
// quaternions map component for component (both use the same quaternion product and rotation formula),
// and triangle winding is the only place where handedness shows: ray tests treat e1 x e2 (clockwise seen
// from the front in this space) as the front face. The conversions live in ToBt / ToEngine below and are
// used nowhere else.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class ContactTracker;
class GameObject;
class Rigidbody;
class Transform;
struct BodyProxy;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToEngine(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A registered collider's Bullet objects. `object` stands in the world unless a rigid body uses this
// collider as its shape, in which case the body's btRigidBody stands there instead.
struct ColliderProxy {
    Collider* collider = nullptr;
    Collider::Shape kind = Collider::Shape::Box;
    std::unique_ptr<btCollisionShape> shape;
    // Triangle data of a mesh collider, kept alive for the shapes that point into it.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    btCollisionObject object;
    BodyProxy* body = nullptr;
    std::uint64_t poseKey = 0;
    Vector3 builtScale{0.f, 0.f, 0.f};
    Vector3 scaledCenter;            // shape centre relative to the object's pivot, scaled, unrotated
    btVector3 halfExtents{0, 0, 0};  // box: half size; sphere/capsule: x = radius, y = half segment length
    int axis = 1;                    // capsule axis
    std::size_t index = 0;
    // The rigid body above the collider as last looked up (see BulletScene::AttachedBody), with what the
    // lookup depended on: the chain of transforms above it and the scene's count of rigid bodies woken.
    mutable Handle<Rigidbody> attachedBody;
    mutable bool hasAttachedBody = false;
    mutable std::uint64_t attachedKey = 0;
    mutable unsigned attachedGeneration = 0;
    // Which transforms lie above, as of the last placement by a full sync (see BulletScene::PlaceMoved).
    std::uint64_t chainKey = 0;
    unsigned chainEpoch = ~0u;   // the world's hierarchy count when chainKey was last taken
    // A controller's: the colliders under its transform, as of the scene's hierarchy generation.
    std::vector<ColliderProxy*> under;
    unsigned underGeneration = 0;
    bool bodyUnder = false;

    btCollisionObject& worldObject();
    const btCollisionObject& worldObject() const;
    // Whether `point` lies inside the shape (primitives only; a mesh has no inside).
    bool Contains(const btVector3& point) const;
    // Exact ray test of a primitive (box, sphere, capsule): distance along the unit direction and the
    // surface normal. False for meshes, which Bullet's triangle tree answers.
    bool IntersectRay(const btVector3& from, const btVector3& direction, btScalar length, btScalar& distance,
                      btVector3& normal) const;
    bool isPrimitive() const { return kind != Collider::Shape::Mesh; }
    int layer() const;
    bool alive() const;
};

// What a sync reads of a registered collider, kept side by side for all of them (in the order of the
// scene's colliders) so that passing over the map's unmoving colliders reads one small entry and the
// transform, not the proxy, the collider and the object.
struct SyncEntry {
    const Transform* transform = nullptr;
    const GameObject* object = nullptr;
    ColliderProxy* proxy = nullptr;
    // Whether the collider stood where its transform put it at world pose version settledVersion: until the
    // version moves on, its pose key is the one it was placed with. Any other placement clears it.
    unsigned settledVersion = 0;
    bool settled = false;
    bool trigger = false;
};

// A rigid body's Bullet side. Its shape is borrowed from a collider on the same object, or empty.
struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    ColliderProxy* shapeOf = nullptr;
    btEmptyShape empty;
    btVector3 velocityBeforeStep{0, 0, 0};
    std::uint64_t poseKey = 0;
    bool inWorld = false;
    std::size_t index = 0;
};

// What a capsule sweep of a character controller struck first.
struct CapsuleSweep {
    bool hit = false;
    float distance = 0.f;
    Vector3 normal;
    Vector3 point;
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Registration, from the components' enable and disable.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);   // shape, trigger flag or material changed
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void BodySettingsChanged(Rigidbody& rigidbody);   // mass, kinematic flag, gravity use

    // Moves every collider whose transform (or a parent's) changed since it was last placed.
    void SyncTransforms();
    // The same for the colliders on the layers of `mask` alone, which is all a query with that mask can
    // meet; the others follow at the next full sync. With rigid bodies in the scene it syncs everything.
    void SyncTransforms(int mask);
    Bounds BoundsOf(const Collider& collider);

    // Settings.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true;
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Queries; `triggers` is the resolved trigger policy.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                 RaycastHit* hit);
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                   std::span<RaycastHit> results);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                    bool triggers, RaycastHit* hit);
    int OverlapSphere(const Vector3& center, float radius, int mask, bool triggers, std::span<Collider*> results);

    // For the character controller: sweeps an upright capsule (radius, half length of its straight part)
    // from `center` by `motion` against what the controller collides with.
    CapsuleSweep SweepCapsule(const ColliderProxy& self, float radius, float halfSegment, const Vector3& center,
                              const Vector3& motion);
    // The normal of the surface just below a contact point (a ray straight down, shifted slightly along
    // `into` so that it lands on the surface touched): on a ledge's edge it is the ledge's top, where the
    // contact normal leans.
    bool SurfaceBelow(const ColliderProxy& self, const Vector3& point, const Vector3& into, Vector3& normal);
    // Pushes the capsule at `center` out of what it overlaps; true when it moved.
    bool PushOut(const ColliderProxy& self, float radius, float halfSegment, Vector3& center);
    // Places a controller's capsule after a move, without waiting for the next sync. PlaceMoved is for a
    // scene that was InSync before the move set the transform: the colliders hanging under the controller
    // are placed too and the scene counts as in sync again: the next move does not visit every
    // collider of the map to find the one that moved.
    void Place(ColliderProxy& proxy);
    void PlaceMoved(ColliderProxy& proxy);
    // Whether no transform changed since the last sync.
    bool InSync() const;

    // For one controller move: what may block its capsule within lo..hi, gathered by one walk of the tree
    // so that the move's sweeps and push-out test only those. A query reaching outside the region walks
    // the tree as before; ReleaseBlockers ends the move.
    void GatherBlockers(const ColliderProxy& self, const Vector3& lo, const Vector3& hi);
    void ReleaseBlockers() { blockersOf_ = nullptr; }

    // The physics step: bodies, then collision and trigger callbacks.
    void Step(float dt);

    // Filters shared by the query callbacks.
    bool Accepts(const ColliderProxy* proxy, int mask, bool triggers) const;
    bool ControllerBlockedBy(const ColliderProxy& self, const ColliderProxy& other) const;
    // The collider's attached rigid body, kept until the collider or a parent is reparented, a rigid body
    // wakes or the one found is destroyed: the trigger pass asks it of every candidate pair, and the
    // lookup walks the parents' components.
    Rigidbody* AttachedBody(const ColliderProxy& proxy) const;
    void RigidbodyWoke() { ++rigidbodyGeneration_; }

private:
    // The collider half of a sync, for the layers of `mask` (~0: all).
    void SyncColliders(unsigned hierarchy, int mask);
    void BuildShape(ColliderProxy& proxy, const Vector3& scale);
    void BuildMesh(ColliderProxy& proxy, const Vector3& scale);
    void ApplyFlags(ColliderProxy& proxy);
    void PlaceCollider(ColliderProxy& proxy, std::uint64_t key);
    void SetPoseKey(ColliderProxy& proxy, std::uint64_t key);
    void PlaceBody(BodyProxy& body, std::uint64_t key);
    void RefreshBody(BodyProxy& body, bool force);
    void UpdateBodyMass(BodyProxy& body);
    void CollectOverlaps(btCollisionShape& shape, const btTransform& pose, int mask, bool triggers,
                         std::vector<ColliderProxy*>& out, std::size_t limit);
    void WriteBackBodies();
    void CollectCollisions();
    void CollectTriggers();
    void DetachBody(BodyProxy& body);
    void SearchPairsOnlyWithDynamicBodies();

    friend struct ColliderProxy;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<ContactTracker> contacts_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<SyncEntry> syncEntries_;   // one per collider, at its index
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::array<std::uint32_t, 32> layerCollides_;
    Vector3 gravity_{0.f, -9.81f, 0.f};
    unsigned syncedEpoch_ = ~0u;
    unsigned maskSyncedEpoch_ = ~0u;   // the layers of maskSynced_ are in sync as of this epoch
    int maskSynced_ = 0;
    unsigned rigidbodyGeneration_ = 1;

    // Reused by queries so that they do not allocate.
    btSphereShape querySphere_{0.5f};
    btCollisionObject queryObject_;
    std::vector<ColliderProxy*> startOverlaps_;
    std::vector<RaycastHit> allHits_;
    std::vector<ColliderProxy*> triggers_;   // the step's live triggers (see CollectTriggers)
    std::vector<const btDbvtNode*> rayStack_;
    // The current move's blockers (see GatherBlockers).
    std::vector<ColliderProxy*> blockers_;
    const ColliderProxy* blockersOf_ = nullptr;
    btVector3 blockersMin_{0, 0, 0};
    btVector3 blockersMax_{0, 0, 0};
    bool BlockersCover(const ColliderProxy& self, const btVector3& lo, const btVector3& hi) const;
    // Counts changes of which colliders exist and which transforms lie above them.
    unsigned hierarchyGeneration_ = 1;
};

std::uint64_t PoseKey(const Transform& transform);

}  // namespace engine
