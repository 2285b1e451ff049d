#pragma once
#include <array>
#include <cstddef>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

// The six planes around the space a camera sees, normals pointing inwards: left, right, bottom, top,
// near, far.
struct Frustum {
    std::array<Plane, 6> planes;

    // From a world-to-clip matrix (projection * view) whose clip space has -w <= x, y, z <= w.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);
    // True when any part of the box may be inside. Like every box-against-planes test it is
    // conservative: a box beside a corner of the frustum can pass.
    // Inline: the visibility pass asks it of every renderer it decides, once per view.
    bool Intersects(const Bounds& b) const {
        // Per plane: the distance of the box corner furthest along its normal, n . c + d + |n| . e,
        // summed in that order; four planes at a time where the lanes allow, with the same results.
#if defined(__SSE2__)
        const __m128 cx = _mm_set1_ps(b.center.x), cy = _mm_set1_ps(b.center.y), cz = _mm_set1_ps(b.center.z);
        const __m128 ex = _mm_set1_ps(b.extents.x), ey = _mm_set1_ps(b.extents.y), ez = _mm_set1_ps(b.extents.z);
        int outside = 0;
        for (std::size_t i = 0; i < kLanes; i += 4) {
            auto at = [i](const std::array<float, kLanes>& lane) { return _mm_load_ps(lane.data() + i); };
            const __m128 distance = _mm_add_ps(
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(at(nx_), cx), _mm_mul_ps(at(ny_), cy)), _mm_mul_ps(at(nz_), cz)), at(d_));
            const __m128 reach = _mm_add_ps(_mm_add_ps(_mm_mul_ps(at(ax_), ex), _mm_mul_ps(at(ay_), ey)), _mm_mul_ps(at(az_), ez));
            outside |= _mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(distance, reach), _mm_setzero_ps()));
        }
        return outside == 0;
#else
        for (std::size_t i = 0; i < planes.size(); ++i) {
            const float distance = nx_[i] * b.center.x + ny_[i] * b.center.y + nz_[i] * b.center.z + d_[i];
            const float reach = ax_[i] * b.extents.x + ay_[i] * b.extents.y + az_[i] * b.extents.z;
            if (distance + reach < 0.f) return false;
        }
        return true;
#endif
    }

    // Where a ball lies, with room to spare for the rounding of any box test inside it (a
    // hundred-thousandth of the plane's distance from the origin): wholly on the outer side of one plane
    // (every box within it fails Intersects), wholly on the inner side of every plane (every box within it
    // passes, one turned inside out too: its corners reach no further than the ball), or neither. Neither
    // when a plane is not finite.
    enum class BallPlace { Outside, Inside, Across };
    BallPlace PlaceBall(const Vector3& c, float radius) const {
        if (!finite_) return BallPlace::Across;
#if defined(__SSE2__)
        const __m128 cx = _mm_set1_ps(c.x), cy = _mm_set1_ps(c.y), cz = _mm_set1_ps(c.z), r = _mm_set1_ps(radius);
        int outside = 0, inside = 0;
        for (std::size_t i = 0; i < kLanes; i += 4) {
            auto at = [i](const std::array<float, kLanes>& lane) { return _mm_load_ps(lane.data() + i); };
            const __m128 distance = _mm_add_ps(
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(at(nx_), cx), _mm_mul_ps(at(ny_), cy)), _mm_mul_ps(at(nz_), cz)), at(d_));
            const __m128 room = _mm_add_ps(r, at(slack_));
            outside |= _mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(distance, room), _mm_setzero_ps()));
            inside |= _mm_movemask_ps(_mm_cmpge_ps(_mm_sub_ps(distance, room), _mm_setzero_ps())) << i;
        }
        if (outside != 0) return BallPlace::Outside;
        return (inside & 0x3f) == 0x3f ? BallPlace::Inside : BallPlace::Across;   // the six planes, not the spare lanes
#else
        bool inside = true;
        for (std::size_t i = 0; i < planes.size(); ++i) {
            const float distance = nx_[i] * c.x + ny_[i] * c.y + nz_[i] * c.z + d_[i];
            const float room = radius + slack_[i];
            if (distance + room < 0.f) return BallPlace::Outside;
            inside = inside && distance - room >= 0.f;
        }
        return inside ? BallPlace::Inside : BallPlace::Across;
#endif
    }

private:
    // The planes by component (normal, distance, |normal|), set by FromMatrix. Two lanes past the six
    // planes hold a plane that every box passes (no normal, distance 1), so all eight can be tried.
    static constexpr std::size_t kLanes = 8;
    alignas(16) std::array<float, kLanes> nx_{}, ny_{}, nz_{}, d_{1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f},
        ax_{}, ay_{}, az_{};
    alignas(16) std::array<float, kLanes> slack_{};   // the rounding room of PlaceBall, per plane
    bool finite_ = true;
};

}  // namespace engine
