/*
 * Keeps a fixed pool of marker clones and moves them over nearby grenades. Awake builds the pool
 * from the template, Add and Remove maintain the grenade list, and LateUpdate pairs the two by
 * index. Markers are never deactivated, since being parked off screen is what hides them.
 */
#include "game/hud/GrenadeIndicatorSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"

namespace torvex {

void GrenadeIndicatorSystem::Park(engine::ui::RectTransform& marker) {
    marker.SetAnchoredPosition(engine::Vector2(OffscreenPosition.x, OffscreenPosition.y));
}

void GrenadeIndicatorSystem::Awake() {
    mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    engine::ui::RectTransform* marker = indicatorTemplate.get();
    // Without a template the canvas handle stays empty too, so LateUpdate returns early.
    if (!marker) return;
    Park(*marker);
    engine::Transform* parent = marker->transform().parent();
    // A negative count would turn into a huge size; clamped, -1 reserves nothing and the loop
    // makes no clones.
    mPool.reserve(static_cast<std::size_t>(std::max(0, numIndicators)));
    for (int i = 0; i < numIndicators; ++i) {
        engine::GameObject& clone = engine::ui::Prototype::Clone(marker->gameObject(), parent);
        clone.transform().SetLocalScale(engine::Vector3::one);
        auto* rect = clone.GetComponent<engine::ui::RectTransform>();
        if (rect) Park(*rect);
        mPool.emplace_back(rect);
    }
    mCanvas = engine::Handle<engine::ui::Canvas>(marker->GetComponentInParent<engine::ui::Canvas>());
    mCurrentGrenadeTransforms.reserve(16);
}

void GrenadeIndicatorSystem::Add(engine::Transform* grenade) {
    mCurrentGrenadeTransforms.emplace_back(grenade);
}

void GrenadeIndicatorSystem::Remove(engine::Transform* grenade) {
    const auto it = std::find_if(mCurrentGrenadeTransforms.begin(), mCurrentGrenadeTransforms.end(),
                                 [&](const engine::Handle<engine::Transform>& h) { return h.Is(grenade); });
    // Erasing keeps the order, so each later grenade moves down one marker.
    if (it != mCurrentGrenadeTransforms.end()) mCurrentGrenadeTransforms.erase(it);
    // LateUpdate visits only as many markers as there are grenades: going from three to two, it
    // would leave the third marker at its last position. Parking them all here prevents that.
    for (auto& marker : mPool)
        if (marker) Park(*marker);
}

void GrenadeIndicatorSystem::LateUpdate() {
    engine::ui::Canvas* canvas = mCanvas.get();
    if (mCurrentGrenadeTransforms.empty() || !canvas) return;
    if (!mCamera) mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    const engine::Camera* camera = mCamera.get();
    if (!camera) return;
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 lift = engine::Vector3::up * yOffset;
    const float scale = canvas->scaleFactor();
    const std::size_t count = std::min(mPool.size(), mCurrentGrenadeTransforms.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::ui::RectTransform* marker = mPool[i].get();
        if (!marker) continue;
        // Parked first, so each skip below leaves the marker off screen.
        Park(*marker);
        const engine::Transform* grenade = mCurrentGrenadeTransforms[i].get();
        if (!grenade) continue;
        const engine::Vector3 at = grenade->position();
        // Compares squares to avoid a root: a maxDistance of 10 admits squared distances up to
        // 100.
        if ((at - eye).sqrMagnitude() > maxDistance * maxDistance) continue;
        const engine::Vector3 viewport = camera->WorldToViewportPoint(at + lift);
        // The depth test is needed because a point behind the camera can still project into the 0
        // to 1 range.
        if (viewport.x < 0.f || viewport.x > 1.f || viewport.y < 0.f || viewport.y > 1.f || !(viewport.z > 0.f)) continue;
        const engine::Vector3 screen = camera->WorldToScreenPoint(at + lift);
        // Converts pixels to canvas units: at scale 2, a screen x of 800 becomes 400.
        marker->SetAnchoredPosition(engine::Vector2(screen.x / scale, screen.y / scale));
    }
}

}  // namespace torvex
