#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Sweeps stop this far short of what they hit, so the next sweep starts clear of it.
constexpr float kGap = 0.001f;
constexpr float kGroundProbe = 0.005f;
constexpr int kSideIterations = 4;
constexpr int kDownIterations = 3;
// Room around a move's reach in which its blockers are gathered.
constexpr float kBlockerMargin = 0.05f;

// One move of the capsule in three passes: up (the upward part of the motion plus the step height), along
// (the horizontal part, sliding along what blocks it), down (the step height back plus the downward part).
// The capsule swept is the controller's, grown by the skin width.
class CapsuleMover {
public:
    CapsuleMover(BulletScene& scene, const ColliderProxy& self, float radius, float halfSegment, float slopeLimitDegrees)
        : scene_(scene), self_(self), radius_(radius), halfSegment_(halfSegment),
          minWalkableUp_(std::cos(slopeLimitDegrees * Mathf::Deg2Rad) - 1e-4f) {}

    struct Result {
        Vector3 center;
        CollisionFlags flags = CollisionFlags::None;
        bool climbedOntoSteep = false;
    };

    // `stepOffset` also bounds what the horizontal pass may climb as a slope: a contact higher than that
    // above the capsule's bottom is a wall, however its normal leans (the rounded bottom meeting a tall
    // ledge's edge would otherwise ride up it).
    Result Attempt(const Vector3& start, const Vector3& motion, float step, float stepOffset) {
        Result r{start};
        flags_ = CollisionFlags::None;
        landedSteep_ = false;
        Vector3 c = start;
        const float rise = std::max(motion.y, 0.f);
        const float fall = std::max(-motion.y, 0.f);
        float raised = 0.f;
        if (rise + step > 0.f) {
            const CapsuleSweep s = Sweep(c, Vector3::up * (rise + step));
            const float moved = s.hit ? std::max(s.distance - kGap, 0.f) : rise + step;
            c.y += moved;
            if (s.hit && moved < rise) flags_ |= CollisionFlags::Above;
            raised = std::max(moved - rise, 0.f);
        }
        climbLimitY_ = start.y - halfSegment_ - radius_ + std::max(motion.y, 0.f) + stepOffset + 2.f * kGap;
        Along(c, Vector3(motion.x, 0.f, motion.z));
        if (raised + fall > 0.f) Down(c, raised + fall);
        r.center = c;
        r.flags = flags_;
        r.climbedOntoSteep = raised > 0.f && landedSteep_ && c.y > start.y + 2.f * kGap;
        return r;
    }

private:
    CapsuleSweep Sweep(const Vector3& c, const Vector3& m) { return scene_.SweepCapsule(self_, radius_, halfSegment_, c, m); }
    bool Walkable(const Vector3& n) const { return n.y >= minWalkableUp_; }

    void Along(Vector3& c, const Vector3& motion) {
        Vector3 remaining = motion;
        Vector3 previousNormal;
        bool havePrevious = false;
        for (int i = 0; i < kSideIterations; ++i) {
            const float length = remaining.magnitude();
            if (length < 1e-6f) return;
            const Vector3 dir = remaining / length;
            const CapsuleSweep s = Sweep(c, remaining);
            if (!s.hit) {
                c += remaining;
                return;
            }
            const float travel = std::max(s.distance - kGap, 0.f);
            c += dir * travel;
            Vector3 n = s.normal;
            const bool climbable = Walkable(n) && s.point.y <= climbLimitY_;
            if (climbable) flags_ |= CollisionFlags::Below;
            else if (n.y < -0.05f) flags_ |= CollisionFlags::Above;
            else flags_ |= CollisionFlags::Sides;
            // Too steep or too high to walk up: block like a wall, without lifting the capsule along it.
            if (!climbable) {
                const Vector3 flat(n.x, 0.f, n.z);
                if (flat.sqrMagnitude() > 1e-8f) n = flat.normalized();
            }
            const Vector3 left = dir * (length - travel);
            Vector3 slide = left - n * Vector3::Dot(left, n);
            if (havePrevious && Vector3::Dot(slide, previousNormal) < 0.f) {
                // Into a corner: follow the crease of the two surfaces.
                Vector3 crease = Vector3::Cross(previousNormal, n);
                if (crease.sqrMagnitude() < 1e-8f) return;
                crease.Normalize();
                slide = crease * Vector3::Dot(left, crease);
            }
            if (Vector3::Dot(slide, motion) <= 0.f) return;   // never turn back against the motion
            previousNormal = n;
            havePrevious = true;
            remaining = slide;
        }
    }

    void Down(Vector3& c, float distance) {
        Vector3 remaining = Vector3::down * distance;
        for (int i = 0; i < kDownIterations; ++i) {
            const float length = remaining.magnitude();
            if (length < 1e-6f) return;
            const Vector3 dir = remaining / length;
            // Probe a little further, so that ground the capsule already touches still counts.
            const CapsuleSweep s = Sweep(c, dir * (length + kGroundProbe));
            if (!s.hit) {
                c += remaining;
                return;
            }
            const float travel = std::clamp(s.distance - kGap, 0.f, length);
            c += dir * travel;
            const Vector3& n = s.normal;
            flags_ |= n.y > 1e-3f ? CollisionFlags::Below : CollisionFlags::Sides;
            // Judge the ground by the surface under the contact: resting on a ledge's edge is standing on it,
            // unless the edge is higher than a step.
            Vector3 surface;
            const bool walkable =
                s.point.y <= climbLimitY_ &&
                (Walkable(n) || (scene_.SurfaceBelow(self_, s.point, -n, surface) && Walkable(surface)));
            landedSteep_ = !walkable;
            if (walkable) return;
            // A steep slope: slide down along it with what is left of the motion.
            const Vector3 left = dir * (length - travel);
            const Vector3 slide = left - n * Vector3::Dot(left, n);
            if (slide.sqrMagnitude() < 1e-10f || slide.y >= 0.f) return;
            remaining = slide;
        }
    }

    BulletScene& scene_;
    const ColliderProxy& self_;
    float radius_;
    float halfSegment_;
    float minWalkableUp_;
    CollisionFlags flags_ = CollisionFlags::None;
    float climbLimitY_ = 0.f;
    bool landedSteep_ = false;
};

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled() || !proxy()) return CollisionFlags::None;
    PhysicsWorld& world = PhysicsWorld::Current();
    BulletScene& scene = world.scene();
    scene.SyncTransforms();
    Transform& t = transform();
    const Vector3 start = t.position();
    if (motion.sqrMagnitude() < minMoveDistance_ * minMoveDistance_ || !std::isfinite(motion.sqrMagnitude())) {
        flags_ = CollisionFlags::None;
        velocity_ = Vector3::zero;
        return flags_;
    }
    ++world.counts.controllerMoves;
    const Vector3 scale = t.lossyScale();
    const float radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float height = std::max(height_ * std::fabs(scale.y), 2.f * radius);
    const float halfSegment = height * 0.5f - radius;
    const float skin = std::max(skinWidth_, 0.f);
    const Vector3 offset = t.rotation() * Vector3::Scale(center_, scale);
    Vector3 center = start + offset;

    const bool walking = (motion.x != 0.f || motion.z != 0.f) && motion.y <= 0.f;
    // The gap lets a ledge of exactly stepOffset be climbed.
    const float stepOffset = std::clamp(stepOffset_, 0.f, height);
    const float step = walking ? stepOffset + kGap : 0.f;
    // Everything the passes below can reach from here: up by the rise and the step, along by the motion
    // (a slide is never longer), down by the step, the fall and the probe (and as far sideways when
    // sliding down a steep slope). Sweeps and pushes that leave it still walk the whole tree.
    const float rise = std::max(motion.y, 0.f);
    const float down = step + std::max(-motion.y, 0.f) + kGroundProbe;
    const float across = std::sqrt(motion.x * motion.x + motion.z * motion.z) + rise + step + down + kBlockerMargin;
    const float r = radius + skin;
    scene.GatherBlockers(*proxy(), center - Vector3(r + across, halfSegment + r + down + kBlockerMargin, r + across),
                         center + Vector3(r + across, halfSegment + r + rise + step + kBlockerMargin, r + across));

    if (enableOverlapRecovery_) scene.PushOut(*proxy(), r, halfSegment, center);

    CapsuleMover mover(scene, *proxy(), r, halfSegment, slopeLimit_);
    CapsuleMover::Result result = mover.Attempt(center, motion, step, stepOffset);
    if (result.climbedOntoSteep) result = mover.Attempt(center, motion, 0.f, stepOffset);
    scene.ReleaseBlockers();

    const bool inSync = scene.InSync();
    t.SetPosition(result.center - offset);
    if (inSync) scene.PlaceMoved(*proxy());
    else scene.Place(*proxy());
    flags_ = result.flags;
    const float dt = Time::inFixedTimeStep() ? Time::fixedDeltaTime() : Time::deltaTime();
    velocity_ = dt > 0.f ? (t.position() - start) / dt : Vector3::zero;
    return flags_;
}

void CharacterController::SetRadius(float radius) {
    radius_ = std::max(radius, 0.f);
    GeometryChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = std::max(height, 0.f);
    GeometryChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

void CharacterController::SetSkinWidth(float width) { skinWidth_ = std::max(width, 0.f); }
void CharacterController::SetStepOffset(float offset) { stepOffset_ = std::max(offset, 0.f); }
void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.f, 180.f); }
void CharacterController::SetMinMoveDistance(float distance) { minMoveDistance_ = std::max(distance, 0.f); }

}  // namespace engine
