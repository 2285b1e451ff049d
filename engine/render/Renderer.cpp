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
    // One walk from the root down, composing as Transform's own getters do (the same products in the
    // same order), instead of three walks that each walk again at every level: a figure's parts hang
    // six bones deep and are all looked at every frame.
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    for (const Transform* t = &transform(); t && depth < kMaxDepth; t = t->parent()) chain[depth++] = t;
    if (depth == kMaxDepth) return Matrix4x4::TRS(transform().position(), transform().rotation(), transform().lossyScale());
    Vector3 position = chain[depth - 1]->localPosition();
    Quaternion rotation = chain[depth - 1]->localRotation();
    Vector3 scale = chain[depth - 1]->localScale();
    for (int i = depth - 2; i >= 0; --i) {
        const Vector3 p = chain[i]->localPosition(), s = chain[i]->localScale();
        position = position + rotation * Vector3(scale.x * p.x, scale.y * p.y, scale.z * p.z);
        rotation = rotation * chain[i]->localRotation();
        scale = Vector3(scale.x * s.x, scale.y * s.y, scale.z * s.z);
    }
    return Matrix4x4::TRS(position, rotation, scale);
}

Bounds Renderer::bounds() const { return TransformBounds(localToWorldMatrix(), localBounds()); }

void Renderer::OnEnable() { RenderBackend::Current().Add(*this); }

void Renderer::OnDisable() {
    RenderBackend::Current().Remove(*this);
    visible_ = false;
}

}  // namespace engine
