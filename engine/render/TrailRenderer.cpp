/*
 * Keeps the recent path of a moving object as a ring of timed positions, where first_ marks the
 * oldest point and count_ says how many are live. Sample drops points from the old end and appends
 * at the new one, so readers see index 0 as the oldest. The trail is registered with the current
 * RenderBackend from OnEnable until OnDisable.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= count_) return Vector3::zero;
    return At(index).position;
}

Bounds TrailRenderer::bounds() const {
    if (count_ == 0) return Bounds(transform().position(), Vector3::zero);
    Bounds box(At(0).position, Vector3::zero);
    for (int i = 1; i < count_; ++i) box.Encapsulate(At(i).position);
    return box;
}

void TrailRenderer::Sample(double now) {
    while (count_ > 0 && now - At(0).time >= static_cast<double>(time)) {
        first_ = (first_ + 1) % kMaxPositions;
        --count_;
    }
    // Expiry above has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (count_ > 0 && Vector3::Distance(At(count_ - 1).position, here) < minVertexDistance) return;
    if (count_ == kMaxPositions) {
        first_ = (first_ + 1) % kMaxPositions;
        --count_;
    }
    // With first_ 250 and count_ 10 the slot is 260 % 256 = 4.
    points_[static_cast<std::size_t>((first_ + count_) % kMaxPositions)] = {here, now};
    ++count_;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    RenderBackend::Current().Add(*this);
}

void TrailRenderer::OnDisable() {
    RenderBackend::Current().Remove(*this);
    Renderer::OnDisable();
}

}  // namespace engine
