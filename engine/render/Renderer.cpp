#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
// The box around a transformed box: the centre moves with the matrix, each half-size grows by how far
// the rotated and scaled half-axes reach along it.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    for (int row = 0; row < 3; ++row)
        world.extents[row] = Mathf::Abs(m(row, 0)) * local.extents.x + Mathf::Abs(m(row, 1)) * local.extents.y +
                             Mathf::Abs(m(row, 2)) * local.extents.z;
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
    const unsigned version = transform().worldVersion();
    const Bounds local = localBounds();
    if (!boundsCached_ || version != boundsVersion_ || !(local == cachedLocalBounds_)) {
        cachedBounds_ = TransformBounds(localToWorldMatrix(), local);
        cachedLocalBounds_ = local;
        boundsVersion_ = version;
        boundsCached_ = true;
    }
    return cachedBounds_;
}

void Renderer::OnEnable() { RenderBackend::Current().Add(*this); }

void Renderer::OnDisable() {
    RenderBackend::Current().Remove(*this);
    visible_ = false;
}

}  // namespace engine
