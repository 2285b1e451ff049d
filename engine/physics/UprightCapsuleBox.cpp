#include "engine/physics/UprightCapsuleBox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The point against the grown box: core half extents with the half segment added vertically, rounded by R.
struct GrownBox {
    btVector3 half;
    btScalar rounding;
};

GrownBox Grow(const RoundedBox& box, btScalar radius, btScalar halfSegment) {
    return {btVector3(box.core.x(), box.core.y() + halfSegment, box.core.z()), radius + box.margin};
}

btVector3 Clamp(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// From a point of the grown box's surface region (`closest` on the grown core, `n` the unit normal there)
// to the matching point of the real box's surface: the core's own point, out by the margin.
btVector3 SurfacePoint(const RoundedBox& box, const btVector3& closest, const btVector3& n) {
    btVector3 onCore = closest;
    onCore.setY(std::clamp(closest.y(), -box.core.y(), box.core.y()));
    return onCore + n * box.margin;
}

// Inside the grown core: the way out across the nearest face.
void NearestFace(const btVector3& o, const btVector3& half, btScalar& depth, btVector3& n) {
    depth = BT_LARGE_FLOAT;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar d = half[i] - std::fabs(o[i]);
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    n.setValue(0, 0, 0);
    n[axis] = o[axis] < 0 ? -1 : 1;
}

}  // namespace

bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar length, btScalar& enter,
            int& enterAxis) {
    // Slabs: the latest entry and the earliest exit over the three axes.
    btScalar exit = length;
    enter = 0;
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i];
        btScalar t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

bool UprightInFrameOf(const btTransform& pose) {
    const btVector3& row = pose.getBasis()[1];
    return row.x() == 0 && row.z() == 0;
}

bool SweepUprightCapsule(const RoundedBox& box, const btVector3& from, btScalar radius, btScalar halfSegment,
                         const btVector3& direction, btScalar length, btScalar& distance, btVector3& normal,
                         btVector3& point) {
    const GrownBox g = Grow(box, radius, halfSegment);
    const btVector3 o = box.pose.invXform(from);
    const btVector3 d = box.pose.getBasis().transpose() * direction;
    const btScalar R = g.rounding;

    // Touching or overlapping already.
    const btVector3 q0 = Clamp(o, g.half);
    const btVector3 away = o - q0;
    const btScalar gap2 = away.length2();
    if (gap2 <= R * R) {
        btVector3 n;
        if (gap2 > btScalar(1e-12)) {
            n = away / std::sqrt(gap2);
        } else {
            btScalar depth;
            NearestFace(o, g.half, depth, n);
        }
        distance = 0;
        normal = box.pose.getBasis() * n;
        point = box.pose(SurfacePoint(box, q0, n));
        return true;
    }

    // Where the ray enters the core grown by R on every side.
    btScalar enter = 0;
    int enterAxis = -1;
    if (!RayBox(o, d, g.half + btVector3(R, R, R), length, enter, enterAxis)) return false;
    // Starting inside the slabs (not in the rounded box, see above) puts the start beside an edge or a
    // corner, where only the rounding can be hit.
    const btVector3 p = o + d * enter;
    int outside = 0;
    for (int i = 0; i < 3; ++i) outside += std::fabs(p[i]) > g.half[i];

    btVector3 n(0, 0, 0);
    btScalar t = enter;
    if (outside <= 1) {
        if (enterAxis < 0) return false;   // cannot be: it would lie in the rounded box
        // A face.
        n[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
    } else {
        // An edge (two axes outside) or a corner (three): the rounded edges there, each a capsule along the
        // axis that is not outside, or along each axis at a corner.
        btScalar best = BT_LARGE_FLOAT;
        bool hit = false;
        for (int axis = 0; axis < 3; ++axis) {
            if (outside == 2 && std::fabs(p[axis]) > g.half[axis]) continue;
            btVector3 centre(0, 0, 0);
            for (int i = 0; i < 3; ++i)
                if (i != axis) centre[i] = p[i] < 0 ? -g.half[i] : g.half[i];
            btScalar te;
            btVector3 ne;
            if (RayCapsule(o - centre, d, axis, g.half[axis], R, te, ne) && te < best) {
                best = te;
                n = ne;
                hit = true;
            }
        }
        if (!hit || best > length) return false;
        t = best;
        n.normalize();
    }
    const btVector3 at = o + d * t;
    distance = t;
    normal = box.pose.getBasis() * n;
    point = box.pose(SurfacePoint(box, Clamp(at, g.half), n));
    return true;
}

bool UprightCapsulePenetration(const RoundedBox& box, const btVector3& center, btScalar radius, btScalar halfSegment,
                               btScalar& depth, btVector3& direction) {
    const GrownBox g = Grow(box, radius, halfSegment);
    const btVector3 o = box.pose.invXform(center);
    const btVector3 away = o - Clamp(o, g.half);
    const btScalar gap2 = away.length2();
    if (gap2 >= g.rounding * g.rounding) return false;
    btVector3 n;
    if (gap2 > btScalar(1e-12)) {
        const btScalar gap = std::sqrt(gap2);
        depth = g.rounding - gap;
        n = away / gap;
    } else {
        NearestFace(o, g.half, depth, n);
        depth += g.rounding;
    }
    direction = box.pose.getBasis() * n;
    return true;
}

// A ray starting inside the sphere hits at 0.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar& t) {
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - r * r;
    if (c > 0 && b > 0) return false;
    const btScalar disc = b * b - c;
    if (disc < 0) return false;
    t = std::max(-b - std::sqrt(disc), btScalar(0));
    return true;
}

// Ray against a capsule along `axis` (segment from -h to +h, radius r) centred at the origin.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar h, btScalar r, btScalar& t, btVector3& n) {
    bool hit = false;
    btScalar best = BT_LARGE_FLOAT;
    // The straight part: an infinite cylinder, cut to the segment.
    btVector3 oFlat = o, dFlat = d;
    oFlat[axis] = 0;
    dFlat[axis] = 0;
    const btScalar a = dFlat.length2();
    if (a > btScalar(1e-12)) {
        const btScalar b = oFlat.dot(dFlat);
        const btScalar c = oFlat.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar tc = (-b - std::sqrt(disc)) / a;
            const btScalar along = o[axis] + d[axis] * tc;
            if (tc >= 0 && along >= -h && along <= h) {
                best = tc;
                n = oFlat + dFlat * tc;
                hit = true;
            }
        }
    }
    // The caps.
    for (btScalar end : {-h, h}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = end;
        btScalar tc;
        if (RaySphere(o - centre, d, r, tc) && tc < best) {
            best = tc;
            n = o + d * tc - centre;
            hit = true;
        }
    }
    if (hit) t = best;
    return hit;
}

}  // namespace engine
