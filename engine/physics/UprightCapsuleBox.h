#pragma once
// Internal to engine/physics: exact answers for the pair a character controller meets most, its upright
// capsule against a box that is turned about the vertical only (or not at all). In the box's frame the
// capsule's segment stays vertical, so the capsule against the box is a point against the box grown by the
// half segment vertically and rounded by both radii (the box's own rounding is its margin). The general
// narrow phase converges on the same contact by repeated distance queries, many times over per move.
#include <LinearMath/btTransform.h>

namespace engine {

// A box as the narrow phase sees it: the core (half extents without the margin) rounded by `margin`.
struct RoundedBox {
    btTransform pose;
    btVector3 core;
    btScalar margin = 0;
};

// Whether the capsule stays upright in the box's frame: the box is turned about the vertical only.
bool UprightInFrameOf(const btTransform& pose);

// First contact of the capsule (centre `from`, radius, half segment) moved along the unit `direction` by up
// to `length`: the distance travelled, the box's normal there (world), the contact point on the box's
// surface. A capsule touching or overlapping the box where it starts hits at distance 0.
bool SweepUprightCapsule(const RoundedBox& box, const btVector3& from, btScalar radius, btScalar halfSegment,
                         const btVector3& direction, btScalar length, btScalar& distance, btVector3& normal,
                         btVector3& point);

// How deep the capsule at `center` is inside the box, and the direction (world) that frees it; false when
// it is not inside.
bool UprightCapsulePenetration(const RoundedBox& box, const btVector3& center, btScalar radius, btScalar halfSegment,
                               btScalar& depth, btVector3& direction);

// Ray (unit direction, up to `length`) against the box of half size `half` centred at the origin: where it
// enters and across which axis; -1 when it starts inside. False when it misses.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar length, btScalar& enter,
            int& enterAxis);
// Ray against a sphere at the origin, unit direction; a ray starting inside hits at 0.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar& t);
// Ray against a capsule along `axis` (segment from -h to +h, radius r) centred at the origin, unit direction.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar h, btScalar r, btScalar& t, btVector3& n);

}  // namespace engine
