#include "engine/render/Renderer.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
#if defined(__SSE2__)
// The same products and sums as the scalar form below, lane by lane and in its order, so the box is
// bit for bit the same; each column of the rotation-and-scale matrix is one register.
template <int A, int B, int C, int D>
__m128 Pick(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(D, C, B, A)); }
__m128 Lanes(const Vector3& v) { return _mm_setr_ps(v.x, v.y, v.z, 0.f); }

Bounds PoseBounds(const Vector3& p, const Quaternion& q, const Vector3& s, const Bounds& local) {
    const __m128 r = _mm_loadu_ps(&q.x);   // its four floats in lane order
    const __m128 two = _mm_set1_ps(2.f);
    // (xy, xz, yz) and (wz, wy, wx); (yy + zz, xx + zz, xx + yy).
    const __m128 u = _mm_mul_ps(Pick<0, 0, 1, 3>(r), Pick<1, 2, 2, 3>(r));
    const __m128 v = _mm_mul_ps(Pick<3, 3, 3, 3>(r), Pick<2, 1, 0, 3>(r));
    const __m128 a = Pick<1, 0, 0, 3>(r), b = Pick<2, 2, 1, 3>(r);
    const __m128 diagonal = _mm_sub_ps(_mm_set1_ps(1.f), _mm_mul_ps(two, _mm_add_ps(_mm_mul_ps(a, a), _mm_mul_ps(b, b))));
    const __m128 plus = _mm_mul_ps(two, _mm_add_ps(u, v));    // m10, m02, m21 before scaling
    const __m128 minus = _mm_mul_ps(two, _mm_sub_ps(u, v));   // m01, m20, m12 before scaling
    // Columns: (m00, m10, m20), (m01, m11, m21), (m02, m12, m22).
    const __m128 d0p0 = _mm_shuffle_ps(diagonal, plus, _MM_SHUFFLE(0, 0, 0, 0));     // m00 m00 m10 m10
    const __m128 col0 = _mm_shuffle_ps(d0p0, minus, _MM_SHUFFLE(3, 1, 2, 0));      // m00 m10 m20 -
    const __m128 m01m11 = _mm_shuffle_ps(minus, diagonal, _MM_SHUFFLE(1, 1, 0, 0)); // m01 m01 m11 m11
    const __m128 col1 = _mm_shuffle_ps(m01m11, plus, _MM_SHUFFLE(3, 2, 2, 0));      // m01 m11 m21 -
    const __m128 m02m12 = _mm_shuffle_ps(plus, minus, _MM_SHUFFLE(2, 2, 1, 1));     // m02 m02 m12 m12
    const __m128 col2 = _mm_shuffle_ps(m02m12, diagonal, _MM_SHUFFLE(3, 2, 2, 0));  // m02 m12 m22 -
    const __m128 c0 = _mm_mul_ps(col0, _mm_set1_ps(s.x)), c1 = _mm_mul_ps(col1, _mm_set1_ps(s.y)),
                 c2 = _mm_mul_ps(col2, _mm_set1_ps(s.z));
    const Vector3& c = local.center;
    const Vector3& e = local.extents;
    const __m128 center = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(c.x)), _mm_mul_ps(c1, _mm_set1_ps(c.y))),
                                                _mm_mul_ps(c2, _mm_set1_ps(c.z))),
                                     Lanes(p));
    const __m128 noSign = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 extents = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_and_ps(c0, noSign), _mm_set1_ps(e.x)),
                                                 _mm_mul_ps(_mm_and_ps(c1, noSign), _mm_set1_ps(e.y))),
                                      _mm_mul_ps(_mm_and_ps(c2, noSign), _mm_set1_ps(e.z)));
    alignas(16) float centerLanes[4], extentLanes[4];
    _mm_store_ps(centerLanes, center);
    _mm_store_ps(extentLanes, extents);
    Bounds world;
    world.center = Vector3(centerLanes[0], centerLanes[1], centerLanes[2]);
    world.extents = Vector3(extentLanes[0], extentLanes[1], extentLanes[2]);
    return world;
}
#else
// The box around a transformed box: the centre moves with the pose, each half-size grows by how far the
// rotated and scaled half-axes reach along it. The products of TRS and MultiplyPoint3x4, in their order,
// without building the matrix: the visibility pass asks this of every moving part of every figure.
Bounds PoseBounds(const Vector3& p, const Quaternion& q, const Vector3& s, const Bounds& local) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m00 = (1.f - 2.f * (yy + zz)) * s.x, m10 = 2.f * (xy + wz) * s.x, m20 = 2.f * (xz - wy) * s.x;
    const float m01 = 2.f * (xy - wz) * s.y, m11 = (1.f - 2.f * (xx + zz)) * s.y, m21 = 2.f * (yz + wx) * s.y;
    const float m02 = 2.f * (xz + wy) * s.z, m12 = 2.f * (yz - wx) * s.z, m22 = (1.f - 2.f * (xx + yy)) * s.z;
    const Vector3& c = local.center;
    const Vector3& e = local.extents;
    Bounds world;
    world.center = Vector3(m00 * c.x + m01 * c.y + m02 * c.z + p.x, m10 * c.x + m11 * c.y + m12 * c.z + p.y,
                           m20 * c.x + m21 * c.y + m22 * c.z + p.z);
    world.extents = Vector3(Mathf::Abs(m00) * e.x + Mathf::Abs(m01) * e.y + Mathf::Abs(m02) * e.z,
                            Mathf::Abs(m10) * e.x + Mathf::Abs(m11) * e.y + Mathf::Abs(m12) * e.z,
                            Mathf::Abs(m20) * e.x + Mathf::Abs(m21) * e.y + Mathf::Abs(m22) * e.z);
    return world;
}
#endif
}  // namespace

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetMaterial(const Material& material) {
    material_ = std::make_shared<Material>(material);
    ownsMaterial_ = true;
}

Matrix4x4 Renderer::localToWorldMatrix() const {
    // The transform keeps its world pose until it or a parent moves, so the figures' parts, six bones
    // deep and all looked at every frame, no longer compose their chain here.
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

Bounds Renderer::bounds() const {
    const Transform& t = transform();
    // One read of the kept pose (composing it first if needed) serves the version and the box.
    const Transform::WorldPose& pose = t.world();
    const Bounds local = localBounds();
    // The local box is compared bit for bit: Bounds' own == is approximate, and a box that moved less
    // than its tolerance would keep a stale world box.
    if (!boundsCached_ || t.worldVersion_ != boundsVersion_ || std::memcmp(&local, &cachedLocalBounds_, sizeof local) != 0) {
        cachedBounds_ = PoseBounds(pose.position, pose.rotation, pose.scale, local);
        cachedLocalBounds_ = local;
        boundsVersion_ = t.worldVersion_;
        boundsCached_ = true;
    }
    return cachedBounds_;
}

void Renderer::FirstRead() const {
    tracked_ = true;
    if (passedOver_) visible_ = backend_->SeenByLastViews(*this);
    passedOver_ = false;
}

void Renderer::OnEnable() {
    backend_ = &RenderBackend::Current();
    backend_->Add(*this);
}

void Renderer::OnDisable() {
    backend_->Remove(*this);
    visible_ = false;
    passedOver_ = false;
}

}  // namespace engine
