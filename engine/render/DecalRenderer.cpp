/*
 * Keeps surface marks in a vector that grows to maxDecals and is then overwritten in turn,
 * starting at oldest_. Disabling the component takes it out of the render backend but leaves its
 * marks stored.
 */
#include "engine/render/DecalRenderer.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"

namespace engine {

bool DecalRenderer::Add(const Vector3& point, const Vector3& normal, float size, std::shared_ptr<const Material> material,
                        int atlasTile) {
    // The negated comparison also refuses a NaN size, which size <= 0 would let through.
    if (maxDecals <= 0 || !Vector3::IsFinite(point) || !Vector3::IsFinite(normal) || !(size > 0.f) || !Mathf::IsFinite(size)) return false;
    const float length = normal.magnitude();
    if (!(length > 1e-6f) || !Mathf::IsFinite(length)) return false;

    Decal decal{point, normal / length, size, std::move(material), atlasTile};
    const auto capacity = static_cast<std::size_t>(maxDecals);
    if (decals_.size() > capacity) {   // the pool was shrunk: drop the surplus
        decals_.resize(capacity);
        oldest_ = 0;
    }
    if (decals_.size() < capacity) {
        if (decals_.capacity() < capacity) decals_.reserve(capacity);
        decals_.push_back(std::move(decal));
        return true;
    }
    // With a capacity of 3 and oldest_ at 2, slot 2 is replaced and oldest_ wraps to 0.
    decals_[oldest_ % capacity] = std::move(decal);
    oldest_ = (oldest_ + 1) % capacity;
    return true;
}

void DecalRenderer::Clear() {
    decals_.clear();
    oldest_ = 0;
}

void DecalRenderer::OnEnable() { RenderBackend::Current().Add(*this); }
void DecalRenderer::OnDisable() { RenderBackend::Current().Remove(*this); }

}  // namespace engine
