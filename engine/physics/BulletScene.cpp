/*
 * Runs the engine's physics on a Bullet world. Colliders and rigid bodies get proxies that hold
 * their Bullet objects; a collider stands in the world by itself until a Rigidbody on its object
 * takes over its shape, and worldObject() gives whichever of the two counts. The ray, sphere and
 * bounds queries first bring changed transforms over by comparing pose keys, while the
 * controller's sweeps work on the poses already placed. Step syncs, simulates, writes moved bodies
 * back to their transforms, syncs again and reports contacts and triggers.
 */
#include "engine/physics/BulletScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/UprightCapsuleBox.h"

namespace engine {
namespace {

// Bullet rounds a box's edges by its margin; a small one keeps step edges and corners sharp.
constexpr float kBoxMargin = 0.01f;
// The least half extent or radius a shape is built with, so that a size or scale of zero still
// gives Bullet a solid.
constexpr float kMinExtent = 1e-4f;
// Sweeps stop this far short of what they hit, so the next sweep starts clear of it.
constexpr float kSweepGap = 0.001f;
// Overlap recovery ignores penetrations shallower than this (resting contact noise).
constexpr float kRecoveryTolerance = 0.001f;
// Manifold points closer than this count as touching for collision callbacks.
constexpr float kTouchDistance = 0.01f;
// Bounds compared against a move's blockers are grown by this, so that touching never falls between them.
constexpr float kBlockerSlack = 0.01f;

// Friction and bounciness of two surfaces combine as their average.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// The user pointer leads from Bullet back to the engine. Add sets it to the collider's proxy and
// RefreshBody to the proxy whose shape the body wears. It is null for a body without a shape, so
// filters test the result before they use it.
ColliderProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}
ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) {
    return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Each step depends on the hash so far, so the same values in another order give another result.
// The keys for chains of parents need that.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Only pairs with a moving body need contact points; triggers are found by their own overlap tests.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // A kinematic controller and a static wall therefore form no pair.
        // SearchPairsOnlyWithDynamicBodies counts on this rule when it turns the pair search off.
        if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
        const ColliderProxy* c0 = ProxyOf(o0);
        const ColliderProxy* c1 = ProxyOf(o1);
        if (!c0 || !c1) return false;   // a body without a shape touches nothing
        if (c0->collider->isTrigger() || c1->collider->isTrigger()) return false;
        return scene_.LayersCollide(c0->layer(), c1->layer());
    }

private:
    const BulletScene& scene_;
};

// Primitives are answered exactly here, during the broadphase walk; only meshes go on to Bullet's
// narrow phase. Both share m_closestHitFraction, so the nearest of either wins. A query that asks only
// whether anything is hit (`anyHit`) drops the fraction to zero at its first hit: every later candidate
// then fails at once, and the answer, that there was a hit, is the same.
struct RayQuery final : btCollisionWorld::RayResultCallback {
    // The direction has to be of unit length: distances along it are compared with length and
    // divided by it to give fractions.
    RayQuery(const BulletScene& scene, const btVector3& from, const btVector3& direction, btScalar length, int mask,
             bool triggers, bool anyHit)
        : scene(scene), from(from), direction(direction), length(length), mask(mask), triggers(triggers),
          anyHit(anyHit) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // A zero component gets a huge inverse in place of a division by zero. For a ray along z
        // at x = 0 and a box from x = -1 to 1, the x slab runs from about -1e18 to 1e18 and limits
        // nothing; at x = 2 both ends are negative and the box is missed.
        for (int i = 0; i < 3; ++i) inverse[i] = direction[i] != 0 ? 1 / direction[i] : BT_LARGE_FLOAT;
    }
    // Where the ray enters a box, as a fraction of its length (above 1 when it misses).
    btScalar EntryFraction(const btVector3& lo, const btVector3& hi) const {
        // The entry is the latest of the three slabs' entries, the exit the earliest of their
        // exits. Along x with length 10, a box from 4 to 6 gives 0.4. One that begins at 12 has
        // its entry past the exit of 10 and gives 2. A start inside the box gives 0.
        btScalar enter = 0, exit = length;
        for (int i = 0; i < 3; ++i) {
            btScalar t0 = (lo[i] - from[i]) * inverse[i];
            btScalar t1 = (hi[i] - from[i]) * inverse[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            exit = std::min(exit, t1);
        }
        return enter <= exit ? enter / length : 2;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Boxes beyond the nearest hit so far cannot hold a nearer one.
        if (EntryFraction(proxy->m_aabbMin, proxy->m_aabbMax) >= m_closestHitFraction) return false;
        const ColliderProxy* p = ProxyOf(proxy);
        // A ray does not see a primitive it starts inside. Contains is false for a mesh, so a mesh
        // around the start is still tested.
        if (!scene.Accepts(p, mask, triggers) || p->Contains(from)) return false;
        if (!p->isPrimitive()) return true;
        btScalar t;
        btVector3 n;
        // Only a strictly nearer hit replaces the last one, so of two at the same distance the
        // first one met stands.
        if (p->IntersectRay(from, direction, length, t, n) && t / length < m_closestHitFraction) {
            // Bullet declares this hook const; the query object itself is not, so it may record the hit.
            auto& self = const_cast<RayQuery&>(*this);
            self.m_closestHitFraction = anyHit ? btScalar(0) : t / length;
            // hasHit() of a Bullet ray looks at this pointer and not at the fraction, so both have
            // to be set together.
            self.m_collisionObject = &p->worldObject();
            self.normal = n;
        }
        return false;
    }
    // Bullet calls this for the triangles of a mesh and goes on with the returned fraction as its
    // new limit. With the zero of an any-hit query no later triangle can pass.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = anyHit ? btScalar(0) : r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // The normal is brought to world space here, so callers need not know which kind of test
        // found the hit.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
    const BulletScene& scene;
    btVector3 from, direction, inverse;
    btScalar length;
    int mask;
    bool triggers;
    bool anyHit;
    btVector3 normal{0, 0, 0};
};

// The broadphase walk of a nearest-hit ray: Bullet's own walk (depth first through both of the tree's sets,
// each box tested as Bullet's world ray test tests it), but a branch whose box the ray enters no nearer
// than the nearest hit so far is left out too. Every box below lies inside the branch's, so the query
// itself would turn each of them away (its first test, the same sum on a box no larger); the colliders it
// does test come in the order they came, and ties resolve as they did. The walk ends at a hit at zero
// (an any-hit query's first), where Bullet's stops asking.
void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, RayQuery& query,
             std::vector<const btDbvtNode*>& stack) {
    const btTransform fromPose(btMatrix3x3::getIdentity(), from);
    const btTransform toPose(btMatrix3x3::getIdentity(), to);
    // Direction and inverse are worked out from the end points, as Bullet's own ray test does. The
    // query's copies may differ in the last digits, which could decide a box that is only grazed.
    btVector3 way = to - from;
    way.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = way[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / way[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    // The ray's length, measured along its unit direction. A box that is entered farther out is
    // turned away.
    const btScalar lambdaMax = way.dot(to - from);
    // Bullet keeps recently moved objects and settled ones in two trees. A hit in the first
    // already shortens the walk through the second.
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root) continue;
        // Depth first, each branch popped before its two children go on: never more than one node a level
        // and one more waiting, so a stack as deep as the set has leaves is never outgrown.
        stack.resize(std::max(stack.size(), static_cast<std::size_t>(set.m_leaves) + 1));
        // The vector belongs to the caller, so repeated rays reuse its memory. It is not resized
        // inside the loop below, which keeps this pointer valid.
        const btDbvtNode** waiting = stack.data();
        std::size_t count = 0;
        waiting[count++] = set.m_root;
        while (count > 0) {
            const btDbvtNode* node = waiting[--count];
            const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar enter = 1;
            if (!btRayAabb2(from, inverse, signs, bounds, enter, 0, lambdaMax)) continue;
            // Before the first hit nothing is nearer than the whole length, and the second test would only cost.
            if (query.m_closestHitFraction < btScalar(1) &&
                query.EntryFraction(bounds[0], bounds[1]) >= query.m_closestHitFraction)
                continue;
            if (node->isinternal()) {
                waiting[count++] = node->childs[0];
                waiting[count++] = node->childs[1];
                continue;
            }
            auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // For a primitive, needsCollision does the whole test itself and returns false, so
            // rayTestSingle runs for meshes only.
            if (query.needsCollision(object->getBroadphaseHandle()))
                btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                                object->getWorldTransform(), query);
            // Only a leaf's tests move the nearest hit, so only after one can it have come to zero.
            if (query.m_closestHitFraction == btScalar(0)) return;
        }
    }
}

// Every hit, the nearest per collider; primitives answered exactly as in RayQuery.
struct AllRayQuery final : btCollisionWorld::RayResultCallback {
    AllRayQuery(const BulletScene& scene, const btVector3& from, int mask, bool triggers, std::vector<RaycastHit>& hits,
                const Vector3& origin, const Vector3& direction, float length)
        : scene(scene), from(from), mask(mask), triggers(triggers), hits(hits), origin(origin), direction(direction),
          length(length) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // m_closestHitFraction is left at its starting value throughout, so nothing is passed over for
    // lying behind an earlier hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(proxy);
        if (!scene.Accepts(p, mask, triggers) || p->Contains(from)) return false;
        if (!p->isPrimitive()) return true;
        btScalar t;
        btVector3 n;
        if (p->IntersectRay(from, ToBt(direction), length, t, n)) Record(p->collider, t, n);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Record(ProxyOf(r.m_collisionObject)->collider, r.m_hitFraction * length, n);
        return m_closestHitFraction;   // keep going: every hit is wanted
    }
    // Keeps one entry per collider. A mesh can report several triangles in no order of distance:
    // hits at 7 and then 4 on the same mesh leave a single entry at 4. The method is const because
    // needsCollision calls it, and the list can still grow since it is held by reference.
    void Record(Collider* collider, btScalar distance, const btVector3& n) const {
        RaycastHit hit;
        hit.collider = collider;
        hit.distance = distance;
        hit.point = origin + direction * distance;
        hit.normal = ToEngine(n).normalized();
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == collider; });
        if (same == hits.end()) hits.push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
    }
    const BulletScene& scene;
    btVector3 from;
    int mask;
    bool triggers;
    std::vector<RaycastHit>& hits;
    Vector3 origin, direction;
    float length;
};

// Nearest hit of a sweep; hits on surfaces the shape moves away from (or along) do not stop it.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    explicit SweepQuery(const btVector3& direction) : direction(direction) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The hit point is in world space for convex sweeps.
        Offer(r.m_hitCollisionObject, r.m_hitFraction, n, r.m_hitPointLocal);
        // The value tells Bullet how far the rest of the sweep still matters. After a rejected hit
        // it is unchanged, so the sweep goes on to what lies behind.
        return m_closestHitFraction;
    }
    void Offer(const btCollisionObject* object, btScalar fraction, const btVector3& n, const btVector3& at) {
        // The normal points out of the surface, so a shape that approaches has a negative product.
        // Moving along +x into a wall that faces -x gives -1 and counts; a level move over a flat
        // floor gives 0 and does not. The small threshold keeps rounding on grazed surfaces from
        // stopping the shape.
        if (n.dot(direction) > btScalar(-1e-4)) return;
        if (fraction >= m_closestHitFraction) return;
        // Changed only after both tests: a surface that does not stop the shape must not hide a
        // real blocker farther on. A fraction below 1 is also what hasHit() of a sweep looks for.
        m_closestHitFraction = fraction;
        hitObject = object;
        normal = n;
        point = at;
    }
    btVector3 direction;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// A sweep for callers that choose by mask. It leaves out the proxies in skip, which is held by
// reference and so must stay unchanged and alive until the sweep is over.
struct SphereSweepQuery final : SweepQuery {
    SphereSweepQuery(const BulletScene& scene, const btVector3& direction, int mask, bool triggers,
                     const std::vector<ColliderProxy*>& skip)
        : SweepQuery(direction), scene(scene), mask(mask), triggers(triggers), skip(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderProxy* p = ProxyOf(proxy);
        return scene.Accepts(p, mask, triggers) && std::find(skip.begin(), skip.end(), p) == skip.end();
    }
    const BulletScene& scene;
    int mask;
    bool triggers;
    const std::vector<ColliderProxy*>& skip;
};

// A sweep stopped only by what blocks the given controller. The candidates pass the same rule as
// in BlockerGather, so the walk of the world and the gathered list agree on who may stop it.
struct ControllerSweepQuery final : SweepQuery {
    ControllerSweepQuery(const BulletScene& scene, const ColliderProxy& self, const btVector3& direction)
        : SweepQuery(direction), scene(scene), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(proxy);
        return p && scene.ControllerBlockedBy(self, *p);
    }
    const BulletScene& scene;
    const ColliderProxy& self;
};

const btCollisionObject* OtherOf(const btCollisionObject& query, const btCollisionObjectWrapper* w0,
                                 const btCollisionObjectWrapper* w1) {
    // Bullet may hand over a pair in either order, so the query object is recognised by its
    // address and not by its place.
    return w0->getCollisionObject() == &query ? w1->getCollisionObject() : w0->getCollisionObject();
}

// Colliders overlapping a query object, each once, up to a limit.
struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const BulletScene& scene, const btCollisionObject& query, int mask, bool triggers,
                 std::vector<ColliderProxy*>& out, std::size_t limit)
        : scene(scene), query(query), mask(mask), triggers(triggers), out(out), limit(limit) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once the list is full, further candidates are turned away here, before any narrow phase
        // is spent on them.
        return out.size() < limit && scene.Accepts(ProxyOf(proxy), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is only a near miss that Bullet reports within its margins. A
        // distance of zero counts as overlap here, unlike in TriggerQuery. One collider can yield
        // several contact points, hence the search before it is added.
        if (cp.getDistance() > 0 || out.size() >= limit) return 0;
        ColliderProxy* p = ProxyOf(OtherOf(query, w0, w1));
        if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        return 0;
    }
    const BulletScene& scene;
    const btCollisionObject& query;
    int mask;
    bool triggers;
    std::vector<ColliderProxy*>& out;
    std::size_t limit;
};

// The deepest penetration of a controller's capsule and the direction that frees it.
struct PenetrationQuery final : btCollisionWorld::ContactResultCallback {
    PenetrationQuery(const BulletScene& scene, const ColliderProxy& self, const btCollisionObject& query)
        : scene(scene), self(self), query(query) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(proxy);
        return p && scene.ControllerBlockedBy(self, *p);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // The normal on B points from B towards A.
        Offer(-cp.getDistance(), w0->getCollisionObject() == &query ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        return 0;
    }
    // Also called directly by PushOut for boxes it can answer itself, so `way` must point out of
    // the blocker and be in world space. Since the depth starts at zero, contacts that merely lie
    // close never count.
    void Offer(btScalar penetration, const btVector3& way) {
        if (penetration <= 0 || penetration <= depth) return;
        depth = penetration;
        direction = way;
    }
    const BulletScene& scene;
    const ColliderProxy& self;
    const btCollisionObject& query;
    btScalar depth = 0;
    btVector3 direction{0, 0, 0};
};

// Movers overlapping a trigger (or anything overlapping a moving trigger).
struct TriggerQuery final : btCollisionWorld::ContactResultCallback {
    TriggerQuery(const BulletScene& scene, const ColliderProxy& trigger, std::vector<ColliderProxy*>& out)
        : scene(scene), trigger(trigger), triggerBody(scene.AttachedBody(trigger)),
          triggerMoves(trigger.kind == Collider::Shape::Character || trigger.body || triggerBody), out(out) {}
    // Only pairs with a mover, never two parts of one object or one body.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(proxy);
        if (!p || p == &trigger || !p->alive()) return false;
        // The check for an attached body climbs the other collider's parents, so it comes last. It
        // is made only when the trigger stands still and the other is neither a controller nor the
        // shape of a body.
        if (!triggerMoves && !(p->kind == Collider::Shape::Character || p->body || scene.AttachedBody(*p))) return false;
        // Compares game objects, so a trigger and a solid collider on the same object do not
        // report each other. The next test does the same for parts under one body.
        if (&trigger.collider->gameObject() == &p->collider->gameObject()) return false;
        if (triggerBody && triggerBody == scene.AttachedBody(*p)) return false;
        return scene.LayersCollide(trigger.layer(), p->layer());
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Touching is not enough to enter a trigger; the shapes have to penetrate.
        if (cp.getDistance() >= 0) return 0;
        ColliderProxy* p = ProxyOf(OtherOf(trigger.worldObject(), w0, w1));
        if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        return 0;
    }
    const BulletScene& scene;
    const ColliderProxy& trigger;
    Rigidbody* triggerBody;
    bool triggerMoves;
    std::vector<ColliderProxy*>& out;
};

}  // namespace

// A change of the transform or of any above it gives the transform's world pose a new version.
std::uint64_t PoseKey(const Transform& transform) {
    // The key holds no position, only the version and the address. An equal key stands for the
    // same transform with its world pose unchanged, and the address keeps two transforms with the
    // same version apart.
    std::uint64_t h = 0xcbf29ce484222325ull;
    h = Mix(h, transform.worldVersion());
    return Mix(h, reinterpret_cast<std::uintptr_t>(&transform));
}

// ---- ColliderProxy ----

btCollisionObject& ColliderProxy::worldObject() {
    // While a body wears the shape, `object` is out of the world and its pose is no longer
    // updated. Whoever needs the collider's pose, box or handle has to come through here.
    return body ? static_cast<btCollisionObject&>(*body->body) : object;
}
const btCollisionObject& ColliderProxy::worldObject() const {
    return body ? static_cast<const btCollisionObject&>(*body->body) : object;
}

int ColliderProxy::layer() const { return collider->gameObject().layer(); }

// A proxy stays registered until Remove is called, whatever happens to its game object in the
// meantime, so queries and contact reports ask this first.
bool ColliderProxy::alive() const { return !collider->destroyed() && !collider->gameObject().destroyed(); }

bool ColliderProxy::Contains(const btVector3& point) const {
    // In the shape's own frame its centre is the origin, as the offset is already part of the
    // pose. halfExtents is read by kind: half sizes for a box, the radius in x for a sphere, and
    // for capsules the radius in x and half the segment in y.
    const btVector3 local = worldObject().getWorldTransform().invXform(point);
    switch (kind) {
        case Collider::Shape::Box:
            return std::fabs(local.x()) <= halfExtents.x() && std::fabs(local.y()) <= halfExtents.y() &&
                   std::fabs(local.z()) <= halfExtents.z();
        case Collider::Shape::Sphere:
            return local.length2() <= halfExtents.x() * halfExtents.x();
        case Collider::Shape::Capsule:
        case Collider::Shape::Character: {
            btVector3 onSegment(0, 0, 0);
            // The nearest point of the capsule's segment. With radius 0.5 and half segment 1, a
            // point 1.3 up the axis and 0.3 beside it is clamped to 1. The squared distance is
            // 0.09 + 0.09 = 0.18, under 0.25, so it is inside.
            onSegment[axis] = std::clamp(local[axis], -halfExtents.y(), halfExtents.y());
            return (local - onSegment).length2() <= halfExtents.x() * halfExtents.x();
        }
        case Collider::Shape::Mesh:
            // A mesh is treated as a surface without an inside.
            return false;
    }
    return false;
}

bool ColliderProxy::IntersectRay(const btVector3& from, const btVector3& direction, btScalar length, btScalar& distance,
                                 btVector3& normal) const {
    if (!isPrimitive()) return false;
    const btTransform& pose = worldObject().getWorldTransform();
    const btVector3 o = pose.invXform(from);
    // The basis is a pure rotation, since scale is built into the shape. Its transpose is
    // therefore its inverse, and a distance in the local frame equals one in the world.
    const btVector3 d = pose.getBasis().transpose() * direction;
    btScalar t = 0;
    btVector3 n(0, 0, 0);
    switch (kind) {
        case Collider::Shape::Box: {
            btScalar enter = 0;
            int enterAxis = -1;
            if (!RayBox(o, d, halfExtents, length, enter, enterAxis)) return false;
            if (enterAxis < 0) return false;   // starts inside
            t = enter;
            // The face entered looks back along the ray: with d.x above zero the ray comes in
            // through the -x side and the normal is (-1, 0, 0).
            n[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
            break;
        }
        case Collider::Shape::Sphere:
            if (!RaySphere(o, d, halfExtents.x(), t)) return false;
            // The hit point seen from the centre already has the normal's direction; its length is
            // evened out below.
            n = o + d * t;
            break;
        case Collider::Shape::Capsule:
        case Collider::Shape::Character:
            if (!RayCapsule(o, d, axis, halfExtents.y(), halfExtents.x(), t, n)) return false;
            break;
        case Collider::Shape::Mesh:
            return false;
    }
    // The sphere and capsule tests are not given the length, so a hit beyond the end of the ray is
    // dropped here. The outputs are written only after this, and a miss leaves them as they were.
    if (t > length) return false;
    distance = t;
    normal = (pose.getBasis() * n).normalized();
    return true;
}

// ---- BulletScene: lifetime and settings ----

BulletScene::BulletScene() {
    // The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so
    // they are made before it and have to outlive it.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->m_deferedcollide = true;   // no dynamic body yet (see SearchPairsOnlyWithDynamicBodies)
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBt(gravity_));
    // Static colliders are re-placed by SyncTransforms only; the step updates the moving ones.
    world_->setForceUpdateAllAabbs(false);
    pairFilter_ = std::make_unique<PairFilter>(*this);
    // Set before anything is added, so that the filter judges every pair from the first object on.
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    contacts_ = std::make_unique<ContactTracker>();
    // All bits set: every layer meets every other until SetLayersCollide parts a pair.
    layerCollides_.fill(~0u);
    // Process-wide hooks of Bullet; stateless, so every client may set them.
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    // The sphere is the query object's resting shape, to which PushOut returns it after using a
    // local capsule.
    queryObject_.setCollisionShape(&querySphere_);
    startOverlaps_.reserve(64);
    allHits_.reserve(64);
}

BulletScene::~BulletScene() {
    // Colliders and rigid bodies may outlive the scene, so their back pointers are cleared before
    // the proxies go.
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rigidbody->proxy_ = nullptr;
    }
    for (auto& p : colliders_) {
        // A collider worn by a body has no object of its own in the world, so only the others are
        // removed.
        if (!p->body) world_->removeCollisionObject(&p->object);
        p->collider->proxy_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    // By now the world holds none of the freed objects. It goes before the parts it points to.
    world_.reset();
}

void BulletScene::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bodies ignore the world's gravity and carry their own, so a new value has to be handed to
    // each of them. This also wakes the dynamic ones.
    for (auto& b : bodies_) UpdateBodyMass(*b);
}

void BulletScene::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return;
    // Both rows are written, so the answer does not depend on the order of the two layers. Parting
    // 3 and 8 clears bit 8 of row 3 and bit 3 of row 8.
    const auto bitA = 1u << static_cast<unsigned>(a);
    const auto bitB = 1u << static_cast<unsigned>(b);
    if (collide) {
        layerCollides_[a] |= bitB;
        layerCollides_[b] |= bitA;
    } else {
        layerCollides_[a] &= ~bitB;
        layerCollides_[b] &= ~bitA;
    }
}

bool BulletScene::LayersCollide(int a, int b) const {
    // A layer outside the matrix has no row to read and counts as meeting everything.
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return true;
    return (layerCollides_[a] >> static_cast<unsigned>(b)) & 1u;
}

bool BulletScene::Accepts(const ColliderProxy* p, int mask, bool triggers) const {
    // Comes first because layer() goes through the collider's game object. The layer is then
    // matched against the caller's mask only; the collision matrix has no say in these queries.
    if (!p || !p->alive()) return false;
    if ((mask & LayerMask::Bit(p->layer())) == 0) return false;
    return triggers || !p->collider->isTrigger();
}

// The one rule for the controller's sweeps, its ground ray, its push-out and the gathered list. If
// they differed, a controller could be pushed by something its sweep had passed through. It goes
// by the layer matrix instead of a mask, and triggers never block.
bool BulletScene::ControllerBlockedBy(const ColliderProxy& self, const ColliderProxy& other) const {
    if (&other == &self || !other.alive() || other.collider->isTrigger()) return false;
    if (!LayersCollide(self.layer(), other.layer())) return false;
    // The controller's own object and what hangs under it (hit boxes, weapons) never block it.
    return !other.collider->transform().IsChildOf(self.collider->transform());
}

// ---- shapes ----

void BulletScene::BuildShape(ColliderProxy& p, const Vector3& scale) {
    // Sizes take the scale without its sign, the centre takes it with the sign. At a scale of -2
    // along x, a box of size 1 centred at 1 becomes 2 wide around -2.
    const Vector3 s = Abs(scale);
    // PlaceCollider compares this with the transform's scale to see whether the shape has to be
    // built again.
    p.builtScale = scale;
    p.scaledCenter = Vector3::zero;
    p.axis = 1;
    p.halfExtents.setValue(0, 0, 0);
    std::unique_ptr<btCollisionShape> made;
    switch (p.kind) {
        case Collider::Shape::Box: {
            const auto& box = static_cast<const BoxCollider&>(*p.collider);
            const Vector3 size = Abs(Vector3::Scale(box.size(), s));
            const btVector3 half(std::max(size.x * 0.5f, kMinExtent), std::max(size.y * 0.5f, kMinExtent),
                                 std::max(size.z * 0.5f, kMinExtent));
            auto shape = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box, so it has to stay below the smallest half extent. A
            // plate 0.004 thick has a half extent of 0.002 and gets a margin of 0.001 instead of
            // 0.01.
            shape->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.5f));
            p.halfExtents = half;
            p.scaledCenter = Vector3::Scale(box.center(), scale);
            made = std::move(shape);
            break;
        }
        case Collider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(*p.collider);
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 3, 2) gives 1.5.
            const float r = std::max(std::fabs(sphere.radius()) * std::max({s.x, s.y, s.z}), kMinExtent);
            made = std::make_unique<btSphereShape>(r);
            p.halfExtents.setValue(r, 0, 0);
            p.scaledCenter = Vector3::Scale(sphere.center(), scale);
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(*p.collider);
            const int axis = static_cast<int>(capsule.direction());
            // The two axes across the capsule share one radius, so the larger scale counts. For
            // direction 1 these are axes 2 and 0.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(std::fabs(capsule.radius()) * across, kMinExtent);
            // The height includes both round caps, while Bullet wants the straight part alone.
            // Height 2 with radius 0.5 leaves 1. A height of no more than two radii leaves 0,
            // which makes the capsule a sphere.
            const float segment = std::max(std::fabs(capsule.height()) * s[axis] - 2.f * r, 0.f);
            if (axis == 0) made = std::make_unique<btCapsuleShapeX>(r, segment);
            else if (axis == 2) made = std::make_unique<btCapsuleShapeZ>(r, segment);
            else made = std::make_unique<btCapsuleShape>(r, segment);
            p.axis = axis;
            p.halfExtents.setValue(r, segment * 0.5f, 0);
            p.scaledCenter = Vector3::Scale(capsule.center(), scale);
            break;
        }
        case Collider::Shape::Character: {
            const auto& controller = static_cast<const CharacterController&>(*p.collider);
            const float r = std::max(controller.radius() * std::max(s.x, s.z), kMinExtent);
            // Same sum as for a capsule, but along y whatever the object's settings: the axis
            // stays at the 1 set above.
            const float segment = std::max(controller.height() * s.y - 2.f * r, 0.f);
            made = std::make_unique<btCapsuleShape>(r, segment);
            p.halfExtents.setValue(r, segment * 0.5f, 0);
            p.scaledCenter = Vector3::Scale(controller.center(), scale);
            break;
        }
        case Collider::Shape::Mesh:
            BuildMesh(p, scale);
            p.object.setCollisionShape(p.shape.get());
            // BuildMesh has already filled p.shape. Going on to the lines below would replace it
            // with the empty `made`.
            return;
    }
    // The assignment frees the old shape, so callers take the object or the body that uses it out
    // of the world first. A body gets the new pointer from the RefreshBody that follows.
    p.shape = std::move(made);
    p.object.setCollisionShape(p.shape.get());
}

void BulletScene::BuildMesh(ColliderProxy& p, const Vector3& scale) {
    // Shapes that point into the arrays go first.
    p.shape.reset();
    p.meshShape.reset();
    p.meshArray.reset();
    p.meshVertices.clear();
    p.meshIndices.clear();
    const auto& collider = static_cast<const MeshCollider&>(*p.collider);
    const CollisionMesh* mesh = collider.mesh().get();
    if (mesh) {
        const int vertexCount = static_cast<int>(mesh->vertices.size());
        // Copied into the proxy because Bullet does not copy mesh data: it keeps reading the
        // arrays it is given.
        for (const Vector3& v : mesh->vertices) p.meshVertices.insert(p.meshVertices.end(), {v.x, v.y, v.z});
        const std::size_t triangleCount = mesh->triangles.size() / 3;
        if (mesh->triangles.size() % 3 != 0)
            Log::Error("MeshCollider on '" + collider.gameObject().name() + "': " + std::to_string(mesh->triangles.size()) +
                       " triangle indices is not a multiple of three; the rest is left out");
        for (std::size_t t = 0; t < triangleCount; ++t) {
            const int* tri = &mesh->triangles[t * 3];
            // An index out of range would make Bullet read past the vertex array, so the triangle
            // is dropped and the rest of the mesh is kept.
            const bool valid = std::all_of(tri, tri + 3, [&](int i) { return i >= 0 && i < vertexCount; });
            if (!valid) {
                Log::Error("MeshCollider on '" + collider.gameObject().name() + "': triangle " + std::to_string(t) +
                           " refers to a vertex outside 0.." + std::to_string(vertexCount - 1) + "; left out");
                continue;
            }
            p.meshIndices.insert(p.meshIndices.end(), tri, tri + 3);
        }
    }
    // Reached without a mesh, with an empty one, or when no triangle was valid. The collider stays
    // registered with a shape that nothing hits.
    if (p.meshIndices.empty()) {
        p.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Holds plain pointers into both arrays, so neither may change its size while this object
    // lives. The strides are in bytes.
    p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(p.meshVertices.size() / 3), p.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    p.meshShape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
    // Three layers that point downwards: the scaled shape to the tree, the tree to the index
    // array. That is why they are torn down from this end at the top.
    p.shape = std::make_unique<btScaledBvhTriangleMeshShape>(p.meshShape.get(), ToBt(scale));
}

void BulletScene::ApplyFlags(ColliderProxy& p) {
    btCollisionObject& o = p.object;
    // Clears the flags this method decides before setting them anew, so a collider that stops
    // being a trigger does not keep the old flag after a Rebuild.
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (p.kind == Collider::Shape::Character) {
        // Moved by its own sweeps; to rigid bodies it is a kinematic obstacle.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static to Bullet even when its object moves: the simulation leaves it alone and
        // PlaceCollider puts it where its transform is.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    // Other bodies pass through a trigger. Its overlaps are found by CollectTriggers.
    if (p.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(p.collider->material().friction);
    o.setRestitution(p.collider->material().bounciness);
}

// ---- registration ----

void BulletScene::Add(Collider& c) {
    // A new count makes PlaceMoved throw away its lists of the colliders under a moved one. Remove
    // needs this above all, since those lists hold plain pointers to proxies.
    ++hierarchyGeneration_;
    if (c.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.kind = c.shape();
    p.object.setUserPointer(&p);
    BuildShape(p, c.transform().lossyScale());
    ApplyFlags(p);
    p.index = colliders_.size();
    colliders_.push_back(std::move(owned));
    // syncEntries_ runs parallel to colliders_: entry i describes colliders_[i], and the proxy's
    // index is good for both. Every change to one has to be made to the other.
    syncEntries_.push_back({&c.transform(), &c.gameObject(), &p, 0, false, c.isTrigger()});
    c.proxy_ = &p;
    // Placed before it is added, so that it enters the broadphase with the box of its real
    // position.
    PlaceCollider(p, PoseKey(c.transform()));
    world_->addCollisionObject(&p.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Without force, the body changes only if this collider is now the one it should wear.
    if (Rigidbody* rb = c.gameObject().GetComponent<Rigidbody>(); rb && rb->proxy_) RefreshBody(*rb->proxy_, false);
}

void BulletScene::Remove(Collider& c) {
    ++hierarchyGeneration_;
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    // Cleared before RefreshBody runs below. That looks for a collider with a proxy and would
    // otherwise choose this one again.
    c.proxy_ = nullptr;
    if (BodyProxy* b = p->body) {
        DetachBody(*b);
        b->shapeOf = nullptr;
        p->body = nullptr;
        // The body must let go of the shape, which dies with the proxy at the end of this method.
        b->body->setCollisionShape(&b->empty);
        b->body->setUserPointer(nullptr);
        RefreshBody(*b, true);
    } else {
        world_->removeCollisionObject(&p->object);
    }
    // The last entry takes the freed place, in both arrays alike. Removing 1 of 4 moves entry 3 to
    // place 1, and its index is corrected first. If the removed one is the last, index and swap
    // change nothing.
    const std::size_t i = p->index;
    colliders_.back()->index = i;
    std::swap(colliders_[i], colliders_.back());
    colliders_.pop_back();
    syncEntries_[i] = syncEntries_.back();
    syncEntries_.pop_back();
}

void BulletScene::Rebuild(Collider& c) {
    ++hierarchyGeneration_;
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    // Kept in the entry so that CollectTriggers can tell triggers apart without going to each
    // collider.
    syncEntries_[p->index].trigger = c.isTrigger();
    if (BodyProxy* b = p->body) {
        DetachBody(*b);
        BuildShape(*p, c.transform().lossyScale());
        ApplyFlags(*p);
        // Forced, because the body may wear the same proxy as before but with a new shape behind
        // it.
        RefreshBody(*b, true);
    } else {
        // Taken out and added again, not merely updated. Old contact pairs are dropped, and the
        // filter sees the new trigger flag.
        world_->removeCollisionObject(&p->object);
        BuildShape(*p, c.transform().lossyScale());
        ApplyFlags(*p);
        PlaceCollider(*p, PoseKey(c.transform()));
        world_->addCollisionObject(&p->object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    // The trigger flag decides whether a rigid body may use this collider.
    if (Rigidbody* rb = c.gameObject().GetComponent<Rigidbody>(); rb && rb->proxy_) RefreshBody(*rb->proxy_, false);
}

void BulletScene::Add(Rigidbody& rb) {
    ++hierarchyGeneration_;
    if (rb.proxy_) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.rigidbody = &rb;
    // Begins with the empty shape; RefreshBody then supplies shape, mass and pose. There is no
    // motion state, so the body's world transform is the one pose, written by PlaceBody and read
    // by WriteBackBodies.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &b.empty, btVector3(0, 0, 0));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(nullptr);
    b.body->setDamping(0, 0);   // drag is applied by Step, per second
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    b.index = bodies_.size();
    bodies_.push_back(std::move(owned));
    rb.proxy_ = &b;
    RefreshBody(b, true);
}

void BulletScene::Remove(Rigidbody& rb) {
    ++hierarchyGeneration_;
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    // Saved to the Rigidbody so that a later Add can start the new body with the same motion.
    rb.velocity_ = ToEngine(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToEngine(b->body->getAngularVelocity());
    DetachBody(*b);
    if (ColliderProxy* old = b->shapeOf) {
        // Cleared before PlaceCollider, which leaves the pose alone while a body is set. After
        // that the collider stands in the world by itself again.
        old->body = nullptr;
        PlaceCollider(*old, PoseKey(old->collider->transform()));
        world_->addCollisionObject(&old->object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    rb.proxy_ = nullptr;
    const std::size_t i = b->index;
    bodies_.back()->index = i;
    std::swap(bodies_[i], bodies_.back());
    bodies_.pop_back();
}

void BulletScene::BodySettingsChanged(Rigidbody& rb) {
    // Forced, since mass, gravity or the kinematic flag can change while the shape stays the same.
    if (rb.proxy_) RefreshBody(*rb.proxy_, true);
}

void BulletScene::DetachBody(BodyProxy& b) {
    // A body already out is left as it is, so callers need not ask. The proxy stays in bodies_,
    // and RefreshBody is what puts the body back.
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    // Comes after inWorld is cleared, because the count there reads it.
    SearchPairsOnlyWithDynamicBodies();
}

// Bullet looks for new broadphase pairs whenever an object's box leaves its tree node (a bone's hit box
// does so every other frame). The pair filter keeps only pairs with a dynamic body, so while none is
// in the world that search finds nothing it may keep, and is left out; it is back on before a dynamic
// body enters, which is searched against everything as it enters. The tree itself is kept the same.
void BulletScene::SearchPairsOnlyWithDynamicBodies() {
    bool dynamic = false;
    // Looking at bodies is enough: colliders that stand by themselves are static or kinematic.
    for (const auto& b : bodies_) dynamic = dynamic || (b->inWorld && !b->body->isStaticOrKinematicObject());
    broadphase_->m_deferedcollide = !dynamic;
}

// Gives the body the shape of the first solid collider on its object and puts it (back) in the world.
void BulletScene::RefreshBody(BodyProxy& b, bool force) {
    ColliderProxy* chosen = nullptr;
    // The order of the components decides. With a sphere before a box on one object, the body
    // wears the sphere, and the box remains a static collider that follows the transform. Meshes,
    // controllers and triggers are never worn.
    for (auto& component : b.rigidbody->gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (c && c->proxy_ && !c->isTrigger() && c->shape() != Collider::Shape::Mesh &&
            c->shape() != Collider::Shape::Character) {
            chosen = c->proxy_;
            break;
        }
    }
    if (chosen == b.shapeOf && !force && b.inWorld) return;
    DetachBody(b);
    if (b.shapeOf && b.shapeOf != chosen) {
        ColliderProxy& old = *b.shapeOf;
        // The collider given up becomes an object of its own again, placed anew because its pose
        // was not kept up while the body wore it.
        old.body = nullptr;
        PlaceCollider(old, PoseKey(old.collider->transform()));
        world_->addCollisionObject(&old.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    if (chosen && chosen != b.shapeOf) {
        // The collider's own object has to leave first. Otherwise the shape would stand in the
        // world twice and the body would collide with itself.
        world_->removeCollisionObject(&chosen->object);
        chosen->body = &b;
    }
    b.shapeOf = chosen;
    b.body->setCollisionShape(chosen ? chosen->shape.get() : &b.empty);
    b.body->setUserPointer(chosen);
    if (chosen) {
        b.body->setFriction(chosen->collider->material().friction);
        b.body->setRestitution(chosen->collider->material().bounciness);
    }
    // Before the body enters, because the pair filter and the world read its static and kinematic
    // flags as it does. It needs shapeOf, set above, to work out the inertia.
    UpdateBodyMass(b);
    PlaceBody(b, PoseKey(b.rigidbody->transform()));
    if (!b.body->isStaticOrKinematicObject()) broadphase_->m_deferedcollide = false;
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    // Body and collider sit on the same transform, so they share the key, and the next sync does
    // not take the collider for moved.
    if (chosen) SetPoseKey(*chosen, b.poseKey);
}

void BulletScene::UpdateBodyMass(BodyProxy& b) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rigidbody;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Zero mass is Bullet's sign for a body that no force or hit can move.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Kept above zero, because a mass of zero would turn a dynamic body into an immovable one.
        const float mass = std::max(rb.mass_, 1e-4f);
        btVector3 inertia(mass, mass, mass);
        float inner = 0.f;   // radius of a sphere that fits inside the shape, for continuous collision
        if (b.shapeOf) {
            b.shapeOf->shape->calculateLocalInertia(mass, inertia);
            const btVector3& h = b.shapeOf->halfExtents;
            // The smallest half extent of a box; for a sphere or a capsule, x holds the radius.
            inner = b.shapeOf->kind == Collider::Shape::Box ? h[h.minAxis()] : h.x();
        }
        body.setMassProps(mass, inertia);
        // A body that was kinematic until now cannot leave this state through setActivationState,
        // which refuses to change it, so it is forced.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
        // Fast small bodies (grenades) would pass through thin walls between two steps.
        body.setCcdMotionThreshold(inner * 0.5f);
        // For a sphere of radius 0.1, the swept test starts once a step moves it more than 0.05
        // and uses a radius of 0.09. Without a shape both are 0, which turns the test off.
        body.setCcdSweptSphereRadius(inner * 0.9f);
    }
    // Set after the mass: setMassProps marks a massless body static by itself, and these flags
    // replace that with kinematic alone.
    body.setCollisionFlags(flags);
    // Without this flag Bullet would put the world's gravity in place of the body's own as the
    // body is added, and useGravity_ would have no effect.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    body.updateInertiaTensor();
}

// ---- placement ----

void BulletScene::PlaceCollider(ColliderProxy& p, std::uint64_t key) {
    Transform& t = p.collider->transform();
    const Vector3 scale = t.lossyScale();
    // Scale is part of the shape, so a new one means a new shape and not just a new pose.
    if (!(scale == p.builtScale)) {
        if (BodyProxy* b = p.body) {
            DetachBody(*b);
            BuildShape(p, scale);
            RefreshBody(*b, true);
        } else {
            // Tells whether the object is in the world at all. Some callers place a collider just
            // before they add it themselves, and it must not be added here as well.
            const bool inWorld = p.object.getBroadphaseHandle() != nullptr;
            if (inWorld) world_->removeCollisionObject(&p.object);
            BuildShape(p, scale);
            if (inWorld)
                world_->addCollisionObject(&p.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
    SetPoseKey(p, key);
    if (p.body) return;   // the body's pose is placed with the body
    const Quaternion rotation = t.rotation();
    // A controller's capsule stays upright whatever its object's rotation.
    const Quaternion shapeRotation = p.kind == Collider::Shape::Character ? Quaternion::identity : rotation;
    // The scale is already in scaledCenter, so only the rotation is applied. A controller's offset
    // turns with its object although the capsule itself stays upright.
    const Vector3 position = t.position() + rotation * p.scaledCenter;
    p.object.setWorldTransform(btTransform(ToBt(shapeRotation), ToBt(position)));
    // The world does not refresh the boxes of static objects by itself, so without this the
    // queries would still look for the collider at its old place.
    if (p.object.getBroadphaseHandle()) world_->updateSingleAabb(&p.object);
}

void BulletScene::SetPoseKey(ColliderProxy& p, std::uint64_t key) {
    p.poseKey = key;
    // Makes the next sync compare keys again instead of relying on a version it saw before this
    // placement.
    syncEntries_[p.index].settled = false;
}

void BulletScene::PlaceBody(BodyProxy& b, std::uint64_t key) {
    Transform& t = b.rigidbody->transform();
    const Quaternion rotation = t.rotation();
    // Bullet puts a body's origin at the centre of its shape. With the centre at (0, 1, 0) and an
    // unturned object at height 0, the body stands at height 1. WriteBackBodies takes the same
    // offset off again.
    const Vector3 center = b.shapeOf ? b.shapeOf->scaledCenter : Vector3::zero;
    b.body->setCenterOfMassTransform(btTransform(ToBt(rotation), ToBt(t.position() + rotation * center)));
    if (b.body->getBroadphaseHandle()) world_->updateSingleAabb(b.body.get());
    // A sleeping body that is moved from outside has to wake, or it would hang in the air where it
    // was put.
    if (!b.rigidbody->isKinematic_) b.body->activate(true);
    b.poseKey = key;
}

void BulletScene::Place(ColliderProxy& p) { PlaceCollider(p, PoseKey(p.collider->transform())); }

bool BulletScene::InSync() const {
    const Engine* engine = Engine::CurrentOrNull();
    // Only a full sync or PlaceMoved sets syncedEpoch_. After a sync for some layers this can
    // still be false, as it is without an engine.
    return engine && const_cast<Engine*>(engine)->world().transformEpoch() == syncedEpoch_;
}

void BulletScene::PlaceMoved(ColliderProxy& p) {
    Place(p);
    Engine* engine = Engine::CurrentOrNull();
    // Returning here, or for a body below, leaves the epoch as it was, so the next query still
    // does its full sync.
    if (!engine || p.body) return;
    if (p.underGeneration != hierarchyGeneration_) {
        // Found again only when colliders came, went or changed parents: walking the figure's parts for
        // colliders at every move would cost more than the sync it saves.
        const Transform& self = p.collider->transform();
        // Lists the colliders below this one and notes whether a body is among them. The lists
        // stay good until hierarchyGeneration_ moves on.
        p.under.clear();
        p.bodyUnder = false;
        for (const auto& other : colliders_)
            if (other.get() != &p && other->collider->transform().IsChildOf(self)) {
                p.under.push_back(other.get());
                p.bodyUnder = p.bodyUnder || other->body;
            }
        for (const auto& body : bodies_)
            p.bodyUnder = p.bodyUnder || body->rigidbody->transform().IsChildOf(self);
        p.underGeneration = hierarchyGeneration_;
    }
    // Bodies are placed by the full sync only.
    if (p.bodyUnder) return;
    for (ColliderProxy* q : p.under) {
        const std::uint64_t key = PoseKey(q->collider->transform());
        if (key != q->poseKey) PlaceCollider(*q, key);
    }
    // Declares the whole scene in sync although only this collider and those under it were placed.
    // That holds only if everything else was in sync before the move, which is what InSync()
    // tells.
    syncedEpoch_ = engine->world().transformEpoch();
}

void BulletScene::SyncTransforms() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const unsigned epoch = engine->world().transformEpoch();
    // The epoch is one number for the whole world, so when no transform has changed the sync ends
    // without looking at a single collider.
    if (epoch == syncedEpoch_) return;
    syncedEpoch_ = epoch;
    SyncColliders(engine->world().hierarchyEpoch(), ~0);
    // Bodies come after the colliders. A collider worn by a body gets only its key there, or a new
    // shape if the scale changed; the body's pose follows here, unless that rebuild has already
    // placed it.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyProxy& b = *bodies_[i];
        const std::uint64_t key = PoseKey(b.rigidbody->transform());
        if (key != b.poseKey) PlaceBody(b, key);
    }
}

void BulletScene::SyncTransforms(int mask) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const unsigned epoch = engine->world().transformEpoch();
    if (epoch == syncedEpoch_) return;
    // A body carries the colliders under it whatever their layers; and a sight ray a frame would
    // otherwise re-place every moved hit box of every figure, which no such ray can meet.
    if (!bodies_.empty() || mask == ~0) return SyncTransforms();
    // Layers already synced at this epoch are not walked again. After a query with mask 1, one
    // with mask 3 syncs only 3 & ~1 = 2, and another with mask 1 returns at once.
    if (epoch == maskSyncedEpoch_ && (mask & ~maskSynced_) == 0) return;
    if (epoch != maskSyncedEpoch_) maskSynced_ = 0;
    SyncColliders(engine->world().hierarchyEpoch(), mask & ~maskSynced_);
    // syncedEpoch_ is left alone, so a query that needs the full sync still gets it.
    maskSyncedEpoch_ = epoch;
    maskSynced_ |= mask;
}

void BulletScene::SyncColliders(unsigned hierarchy, int mask) {
    for (SyncEntry& e : syncEntries_) {
        // Entries left out keep their old version and are caught by a later sync that includes
        // their layer. The full mask skips the test, so colliders on a layer that no bit stands
        // for are placed as well.
        if (mask != ~0 && (mask & LayerMask::Bit(e.object->layer())) == 0) continue;
        // The key follows from the world pose's version alone (the transform is the collider's for good), so
        // while the version stands the collider stands where it was placed: most colliders of a map never move.
        const unsigned version = e.transform->worldVersion();
        if (e.settled && version == e.settledVersion) continue;
        ColliderProxy& p = *e.proxy;
        // The version can be new although the collider is already in place, after PlaceMoved or
        // WriteBackBodies. The key then matches and the entry is only marked as settled.
        if (const std::uint64_t key = PoseKey(*e.transform); key != p.poseKey) {
            PlaceCollider(p, key);
            // A transform changes parents only through a change of its pose, so a moved collider is where a
            // new chain of parents can show; and only after the world counted a change of the hierarchy.
            if (p.chainEpoch != hierarchy) {
                p.chainEpoch = hierarchy;
                std::uint64_t chain = 0xcbf29ce484222325ull;
                // Runs from the collider's own transform up to the root, so a change of parent at
                // any height gives another chain.
                for (const Transform* t = e.transform; t; t = t->parent())
                    chain = Mix(chain, reinterpret_cast<std::uintptr_t>(t));
                if (chain != p.chainKey) {
                    p.chainKey = chain;
                    // The lists of colliders under others may be wrong from here on, so PlaceMoved
                    // has to build them again.
                    ++hierarchyGeneration_;
                }
            }
        }
        // Set after PlaceCollider, which clears the mark through SetPoseKey.
        e.settled = true;
        e.settledVersion = version;
    }
}

Bounds BulletScene::BoundsOf(const Collider& c) {
    SyncTransforms();
    // A collider that is not registered has default bounds.
    if (!c.proxy_) return {};
    const btCollisionObject& o = c.proxy_->worldObject();
    btVector3 lo, hi;
    // Worked out from the shape and not taken from the broadphase, whose boxes are a little larger
    // than the collider.
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    Bounds bounds;
    bounds.SetMinMax(ToEngine(lo), ToEngine(hi));
    return bounds;
}

// ---- queries ----

bool BulletScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                          RaycastHit* hit) {
    const Vector3 dir = direction.normalized();
    // Written as a negation so that a distance that is not a number is refused as well.
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f)) return false;
    SyncTransforms(mask);
    // Capped so that an infinite distance still gives a finite end point and usable fractions.
    const float length = std::min(maxDistance, Physics::kMaxQueryDistance);
    const btVector3 from = ToBt(origin);
    // Without a place for the result the caller wants only yes or no, and the query may stop at
    // its first hit.
    RayQuery query(*this, from, ToBt(dir), length, mask, triggers, hit == nullptr);
    const btVector3 to = ToBt(origin + dir * length);
    WalkRay(*broadphase_, from, to, query, rayStack_);
    if (!query.hasHit()) return false;
    if (hit) {
        hit->collider = ProxyOf(query.m_collisionObject)->collider;
        // The query stores fractions: 0.25 of a ray of length 20 is a distance of 5. The zero of
        // an any-hit query does not get here, as there is no `hit` to fill.
        hit->distance = query.m_closestHitFraction * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = ToEngine(query.normal).normalized();
    }
    return true;
}

int BulletScene::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                            std::span<RaycastHit> results) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f) || results.empty()) return 0;
    SyncTransforms();
    const float length = std::min(maxDistance, Physics::kMaxQueryDistance);
    const btVector3 from = ToBt(origin);
    allHits_.clear();
    AllRayQuery query(*this, from, mask, triggers, allHits_, origin, dir, length);
    // Uses Bullet's own walk, because WalkRay leaves out what lies behind the nearest hit.
    world_->rayTest(from, ToBt(origin + dir * length), query);
    // Sorted before the cut, so that too small a span keeps the nearest: five hits and three
    // places give the first three by distance.
    std::sort(allHits_.begin(), allHits_.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const std::size_t n = std::min(allHits_.size(), results.size());
    std::copy_n(allHits_.begin(), n, results.begin());
    return static_cast<int>(n);
}

void BulletScene::CollectOverlaps(btCollisionShape& shape, const btTransform& pose, int mask, bool triggers,
                                  std::vector<ColliderProxy*>& out, std::size_t limit) {
    // The query object keeps pointing at this shape afterwards, so the shape has to outlive the
    // call. Both callers pass the member querySphere_. They also empty `out` first, as this only
    // appends.
    queryObject_.setCollisionShape(&shape);
    queryObject_.setWorldTransform(pose);
    OverlapQuery query(*this, queryObject_, mask, triggers, out, limit);
    world_->contactTest(&queryObject_, query);
}

bool BulletScene::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             int mask, bool triggers, RaycastHit* hit) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f)) return false;
    // A radius that is zero, negative or not a number is answered as a plain ray.
    if (!(radius > 0.f)) return Raycast(origin, direction, maxDistance, mask, triggers, hit);
    SyncTransforms(mask);
    const float length = std::min(maxDistance, Physics::kMaxQueryDistance);
    querySphere_.setUnscaledRadius(radius);
    const btTransform start(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform end(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    // What the sphere overlaps where it starts is not reported.
    startOverlaps_.clear();
    // The largest size_t stands for no limit. Every collider at the start has to be found, since
    // one that is missed could stop the sweep at once.
    CollectOverlaps(querySphere_, start, mask, triggers, startOverlaps_, static_cast<std::size_t>(-1));
    SphereSweepQuery query(*this, ToBt(dir), mask, triggers, startOverlaps_);
    world_->convexSweepTest(&querySphere_, start, end, query, 0);
    if (!query.hasHit()) return false;
    if (hit) {
        hit->collider = ProxyOf(query.hitObject)->collider;
        hit->distance = query.m_closestHitFraction * length;
        // The contact on the surface. The sphere's centre at that moment is origin + dir *
        // distance, which is a different point.
        hit->point = ToEngine(query.point);
        hit->normal = ToEngine(query.normal).normalized();
    }
    return true;
}

int BulletScene::OverlapSphere(const Vector3& center, float radius, int mask, bool triggers,
                               std::span<Collider*> results) {
    // A radius of zero is allowed and becomes kMinExtent below; negative ones and those that are
    // not a number find nothing.
    if (results.empty() || !(radius >= 0.f)) return 0;
    SyncTransforms();
    querySphere_.setUnscaledRadius(std::max(radius, kMinExtent));
    startOverlaps_.clear();
    // The search stops once the span is full. Colliders come in the order they were met, not by
    // distance, so a small span need not hold the nearest.
    CollectOverlaps(querySphere_, btTransform(btQuaternion::getIdentity(), ToBt(center)), mask, triggers,
                    startOverlaps_, results.size());
    const std::size_t n = std::min(startOverlaps_.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = startOverlaps_[i]->collider;
    return static_cast<int>(n);
}

namespace {
// Collects the colliders whose boxes meet a region and which block the given controller. It
// returns true each time so that the walk goes on to the end.
struct BlockerGather final : btBroadphaseAabbCallback {
    BlockerGather(const BulletScene& scene, const ColliderProxy& self, std::vector<ColliderProxy*>& out)
        : scene(scene), self(self), out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderProxy* p = ProxyOf(proxy);
        if (p && scene.ControllerBlockedBy(self, *p)) out.push_back(p);
        return true;
    }
    const BulletScene& scene;
    const ColliderProxy& self;
    std::vector<ColliderProxy*>& out;
};

bool AabbsOverlap(const btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi) {
    // An object without a handle is out of the world and overlaps nothing.
    return proxy && TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax);
}

// A box the controller's capsule can be answered against exactly (see UprightCapsuleBox.h).
bool AsUprightBox(const btCollisionObject& o, RoundedBox& box) {
    const btCollisionShape* shape = o.getCollisionShape();
    // A false result sends the caller to Bullet's general test. That happens for shapes other than
    // boxes and for boxes tilted against the upright capsule.
    if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !UprightInFrameOf(o.getWorldTransform())) return false;
    const auto* b = static_cast<const btBoxShape*>(shape);
    box.pose = o.getWorldTransform();
    // Bullet's box is this core plus the margin around it: a half extent of 0.5 with a margin of
    // 0.01 has a core of 0.49.
    box.core = b->getHalfExtentsWithoutMargin();
    box.margin = b->getMargin();
    return true;
}
}  // namespace

void BulletScene::GatherBlockers(const ColliderProxy& self, const Vector3& lo, const Vector3& hi) {
    // Records which colliders are near, not where they are: sweeps and push-outs read each
    // blocker's pose when they run. The region should hold the whole move with kBlockerSlack
    // around the capsule, or BlockersCover turns it down and the world is searched instead.
    blockers_.clear();
    blockersMin_ = ToBt(lo);
    blockersMax_ = ToBt(hi);
    BlockerGather gather(*this, self, blockers_);
    world_->getBroadphase()->aabbTest(blockersMin_, blockersMax_, gather);
    blockersOf_ = &self;
}

bool BulletScene::BlockersCover(const ColliderProxy& self, const btVector3& lo, const btVector3& hi) const {
    // The list was filtered by one controller's layer and children, so it cannot serve another.
    if (blockersOf_ != &self) return false;
    // Needs the tested box to lie wholly inside the gathered region. Bounds that are not numbers
    // fail the comparison and count as not covered.
    for (int i = 0; i < 3; ++i)
        if (!(lo[i] >= blockersMin_[i] && hi[i] <= blockersMax_[i])) return false;
    return true;
}

CapsuleSweep BulletScene::SweepCapsule(const ColliderProxy& self, float radius, float halfSegment, const Vector3& center,
                                       const Vector3& motion) {
    const float length = motion.magnitude();
    // So short a motion gives no usable direction to divide out, and is answered as free.
    if (length < 1e-7f) return {};
    // Bullet takes the length of the straight part, which is twice the half segment and leaves out
    // the caps.
    const btCapsuleShape capsule(radius, 2.f * halfSegment);
    const btVector3 from = ToBt(center);
    const btVector3 to = from + ToBt(motion);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    ControllerSweepQuery query(*this, self, ToBt(motion / length));
    // Half the size of the capsule's box plus slack. With radius 0.3 and half segment 0.6 it is
    // 0.31 to the sides and 0.91 up and down. Below it is put around both ends of the motion.
    const btVector3 extent(radius + kBlockerSlack, radius + halfSegment + kBlockerSlack, radius + kBlockerSlack);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= extent;
    hi += extent;
    if (BlockersCover(self, lo, hi)) {
        // What the tree walk would visit, in the same narrow phase.
        for (ColliderProxy* b : blockers_) {
            // Nothing can be nearer than a hit at the very start.
            if (query.m_closestHitFraction == btScalar(0)) break;
            btCollisionObject& o = b->worldObject();
            if (!AabbsOverlap(o.getBroadphaseHandle(), lo, hi)) continue;
            RoundedBox box;
            // A box the capsule can be solved against exactly does not go to Bullet. Its hit
            // passes through Offer, so the tests for direction and nearness are the same on both
            // ways.
            if (AsUprightBox(o, box)) {
                btScalar distance;
                btVector3 normal, point;
                if (SweepUprightCapsule(box, from, radius, halfSegment, query.direction, length, distance, normal, point))
                    query.Offer(&o, distance / length, normal, point);
                // Also taken when the exact test finds nothing, because its answer is final.
                continue;
            }
            btCollisionWorld::objectQuerySingle(&capsule, fromPose, toPose, &o, o.getCollisionShape(),
                                                o.getWorldTransform(), query, 0);
        }
    } else {
        world_->convexSweepTest(&capsule, fromPose, toPose, query, 0);
    }
    if (!query.hasHit()) return {};
    return {true, query.m_closestHitFraction * length, ToEngine(query.normal).normalized(), ToEngine(query.point)};
}

namespace {
// A nearest-hit ray that sees only what would block the controller, so its own parts and triggers
// do not count as ground.
struct ControllerRayQuery final : btCollisionWorld::ClosestRayResultCallback {
    ControllerRayQuery(const BulletScene& scene, const ColliderProxy& self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), scene(scene), self(self) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(proxy);
        return p && scene.ControllerBlockedBy(self, *p);
    }
    const BulletScene& scene;
    const ColliderProxy& self;
};
}  // namespace

bool BulletScene::SurfaceBelow(const ColliderProxy& self, const Vector3& point, const Vector3& into, Vector3& normal) {
    // Moves the ray 0.005 sideways along `into`, so that at a contact on the edge of a step it
    // comes down on the top and not beside it. It then runs from 0.05 above the point to 0.05
    // below: for a height of 1, from 1.05 to 0.95.
    Vector3 shift(into.x, 0.f, into.z);
    shift = shift.normalized() * 0.005f;
    const btVector3 from = ToBt(point + shift + Vector3::up * 0.05f);
    const btVector3 to = ToBt(point + shift - Vector3::up * 0.05f);
    ControllerRayQuery query(*this, self, from, to);
    world_->rayTest(from, to, query);
    // `normal` is left as it was when nothing is found.
    if (!query.hasHit()) return false;
    normal = ToEngine(query.m_hitNormalWorld).normalized();
    return true;
}

bool BulletScene::PushOut(const ColliderProxy& self, float radius, float halfSegment, Vector3& center) {
    btCapsuleShape capsule(radius, 2.f * halfSegment);
    bool moved = false;
    // Each round frees the capsule from its deepest blocker alone. In a corner that can push it
    // into the next one, so there are up to four rounds.
    for (int i = 0; i < 4; ++i) {
        queryObject_.setCollisionShape(&capsule);
        queryObject_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        // Made anew each round, so that the depth starts from zero at the new position.
        PenetrationQuery query(*this, self, queryObject_);
        btVector3 lo, hi;
        capsule.getAabb(queryObject_.getWorldTransform(), lo, hi);
        lo -= btVector3(kBlockerSlack, kBlockerSlack, kBlockerSlack);
        hi += btVector3(kBlockerSlack, kBlockerSlack, kBlockerSlack);
        // Asked again each round, as the centre moves and can carry the capsule out of the
        // gathered region.
        if (BlockersCover(self, lo, hi)) {
            for (ColliderProxy* b : blockers_) {
                btCollisionObject& o = b->worldObject();
                if (!AabbsOverlap(o.getBroadphaseHandle(), lo, hi)) continue;
                RoundedBox box;
                btScalar depth;
                btVector3 way;
                if (!AsUprightBox(o, box)) world_->contactPairTest(&queryObject_, &o, query);
                else if (UprightCapsulePenetration(box, ToBt(center), radius, halfSegment, depth, way)) query.Offer(depth, way);
            }
        } else {
            world_->contactTest(&queryObject_, query);
        }
        // Ends the loop when the rest is within the tolerance, or when there is no direction to
        // move in.
        if (query.depth <= kRecoveryTolerance || query.direction.fuzzyZero()) break;
        // Goes a little farther than the penetration: a depth of 0.02 moves the centre by 0.021,
        // so the next sweep starts clear of the surface.
        center += ToEngine(query.direction.normalized()) * (query.depth + kSweepGap);
        moved = true;
    }
    // The capsule is a local that dies here, so the query object must not keep pointing at it.
    queryObject_.setCollisionShape(&querySphere_);
    return moved;
}

// ---- the step ----

void BulletScene::Step(float dt) {
    SyncTransforms();
    contacts_->BeginStep();
    bool anyDynamic = false;
    for (auto& b : bodies_) {
        if (!b->inWorld || b->rigidbody->isKinematic_) continue;
        btRigidBody& body = *b->body;
        if (body.isActive() && dt > 0.f) {
            // Dividing instead of subtracting means that drag can slow a body but not turn it
            // round, however long the step. At drag 2 and a step of 0.02, a speed of 10 becomes 10
            // / 1.04, about 9.6. Negative drag counts as zero.
            body.setLinearVelocity(body.getLinearVelocity() / (1.f + dt * std::max(b->rigidbody->drag_, 0.f)));
            body.setAngularVelocity(body.getAngularVelocity() / (1.f + dt * std::max(b->rigidbody->angularDrag_, 0.f)));
        }
        // Kept for the collision reports: after the step the body would already have the velocity
        // it bounced off with.
        b->velocityBeforeStep = body.getLinearVelocity();
        anyDynamic = true;
    }
    // Without a dynamic body there is nothing to simulate. The triggers are tested all the same,
    // since controllers and moved colliders can enter them.
    if (anyDynamic && dt > 0.f) {
        // Zero substeps make Bullet advance once by exactly dt, with nothing left over for the
        // next call.
        world_->stepSimulation(dt, 0, dt);
        WriteBackBodies();
        CollectCollisions();
    }
    SyncTransforms();   // what hangs under the bodies moved with them
    CollectTriggers();
    contacts_->EndStep();
}

void BulletScene::WriteBackBodies() {
    for (auto& b : bodies_) {
        // Kinematic bodies follow their transforms, not the other way round, and sleeping ones
        // have not moved.
        if (!b->inWorld || b->rigidbody->isKinematic_ || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        const Quaternion rotation = ToEngine(pose.getRotation());
        const Vector3 center = b->shapeOf ? b->shapeOf->scaledCenter : Vector3::zero;
        Transform& t = b->rigidbody->transform();
        t.SetPositionAndRotation(ToEngine(pose.getOrigin()) - rotation * center, rotation);
        // Taken after the transform is set, which gives it a new version. With the old key, the
        // next sync would take the body for moved from outside, then place and wake it again.
        b->poseKey = PoseKey(t);
        if (b->shapeOf) SetPoseKey(*b->shapeOf, b->poseKey);
    }
}

namespace {
// The velocity a collider brings into a contact. A body gives the one from before the solver, a
// controller its own, and anything else counts as standing still.
Vector3 VelocityOf(const ColliderProxy& p) {
    if (p.body) return ToEngine(p.body->velocityBeforeStep);
    if (p.kind == Collider::Shape::Character) return static_cast<const CharacterController&>(*p.collider).velocity();
    return Vector3::zero;
}
}  // namespace

void BulletScene::CollectCollisions() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // One point stands for the whole manifold. Distances are negative in penetration, so the
        // smallest is the deepest: of 0.004 and -0.002 the second is taken.
        int closest = -1;
        for (int k = 0; k < n; ++k)
            if (closest < 0 || m->getContactPoint(k).getDistance() < m->getContactPoint(closest).getDistance()) closest = k;
        // Bullet keeps a manifold while two boxes overlap, even when the shapes are apart. Such
        // pairs are not reported.
        if (closest < 0 || m->getContactPoint(closest).getDistance() > kTouchDistance) continue;
        ColliderProxy* a = ProxyOf(m->getBody0());
        ColliderProxy* b = ProxyOf(m->getBody1());
        if (!a || !b || !a->alive() || !b->alive()) continue;
        const btManifoldPoint& pt = m->getContactPoint(closest);
        // Point and normal are those on the second body, and the normal points towards the first,
        // so the order of a and b must not be swapped.
        contacts_->Touching(*a->collider, *b->collider, VelocityOf(*a), VelocityOf(*b), ToEngine(pt.getPositionWorldOnB()),
                            ToEngine(pt.m_normalWorldOnB));
    }
}

Rigidbody* BulletScene::AttachedBody(const ColliderProxy& p) const {
    // Which transforms lie above, not where they are: moving parts keep their body.
    std::uint64_t parents = 0xcbf29ce484222325ull;
    for (const Transform* t = &p.collider->transform(); t; t = t->parent())
        parents = Mix(parents, reinterpret_cast<std::uintptr_t>(t));
    // The remembered body holds while no rigid body was counted anew, the parents are the same and
    // the handle still leads to it. That no body was found is remembered too, so such a collider
    // need not search again.
    const bool valid = p.attachedGeneration == rigidbodyGeneration_ && p.attachedKey == parents &&
                       (!p.hasAttachedBody || p.attachedBody);
    if (!valid) {
        Rigidbody* body = p.collider->attachedRigidbody();
        p.attachedBody = body;
        p.hasAttachedBody = body != nullptr;
        p.attachedKey = parents;
        p.attachedGeneration = rigidbodyGeneration_;
    }
    return p.attachedBody.get();
}

void BulletScene::CollectTriggers() {
    // A layer outside the collision matrix collides with every layer, so a trigger's row alone says it
    // can meet nothing only while no collider stands on such a layer.
    triggers_.clear();
    bool strayLayer = false;
    for (const SyncEntry& e : syncEntries_) {
        const int layer = e.object->layer();
        strayLayer = strayLayer || layer < 0 || layer >= LayerMask::kLayerCount;
        if (e.trigger && e.proxy->alive()) triggers_.push_back(e.proxy);
    }
    // Scratch space shared with the sphere queries, emptied for every trigger.
    std::vector<ColliderProxy*>& found = startOverlaps_;
    for (ColliderProxy* each : triggers_) {
        ColliderProxy& trigger = *each;
        // Its row empty (the explosion receivers under every figure), no candidate would pass the layer
        // test: the walk of the tree over its box is left out.
        if (!strayLayer && layerCollides_[static_cast<std::size_t>(trigger.layer())] == 0) continue;
        found.clear();
        TriggerQuery query(*this, trigger, found);
        // Passes the same object that TriggerQuery compares against to tell the other side of a
        // contact.
        world_->contactTest(&trigger.worldObject(), query);
        // Two triggers that overlap can come up twice, once from each side.
        for (ColliderProxy* other : found) contacts_->Overlapping(*trigger.collider, *other->collider);
    }
}

}  // namespace engine
