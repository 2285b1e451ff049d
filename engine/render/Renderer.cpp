#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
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
    const unsigned version = t.worldVersion();
    const Bounds local = localBounds();
    if (!boundsCached_ || version != boundsVersion_ || !(local == cachedLocalBounds_)) {
        cachedBounds_ = PoseBounds(t.position(), t.rotation(), t.lossyScale(), local);
        cachedLocalBounds_ = local;
        boundsVersion_ = version;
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
