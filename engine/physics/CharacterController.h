#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

// An upright capsule moved by Move(delta) rather than by forces. With the default centre the pivot
// (the object's position) is at the bottom of the capsule, the feet.
//
// Move collides and slides: the capsule keeps `skinWidth` away from what it touches (so when it stands
// on the ground its feet are about skinWidth above it), climbs onto ledges up to `stepOffset` high,
// walks up slopes up to `slopeLimit` degrees and treats steeper ones as walls. Setting the transform
// teleports the controller: the next move starts wherever the transform is. While the component is
// disabled its capsule is out of the world and Move does nothing.
class CharacterController final : public Collider {
public:
    CharacterController() : Collider(Shape::Character) {}

    // Moves by `motion` (world units, not per second) and returns what the capsule touched.
    CollisionFlags Move(const Vector3& motion);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float slopeLimit() const { return slopeLimit_; }   // degrees
    void SetSlopeLimit(float degrees);
    // A move shorter than this is not made at all.
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance);
    // When on, a move first pushes the capsule out of whatever it overlaps.
    bool enableOverlapRecovery() const { return enableOverlapRecovery_; }
    void SetEnableOverlapRecovery(bool enable) { enableOverlapRecovery_ = enable; }

    // Of the most recent move only.
    CollisionFlags collisionFlags() const { return flags_; }
    bool isGrounded() const { return HasCollisionFlag(flags_, CollisionFlags::Below); }
    // Distance actually travelled by the most recent move, per second of that frame.
    Vector3 velocity() const { return velocity_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    Vector3 center_{0.f, 1.f, 0.f};
    float skinWidth_ = 0.08f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.f;
    float minMoveDistance_ = 0.001f;
    bool enableOverlapRecovery_ = true;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace engine
