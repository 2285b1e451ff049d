#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace torvex {

// Screen markers over the live grenades near the camera: a pool of numIndicators clones of the marker
// template, the i-th grenade in throw order using the i-th marker. Idle markers are parked off screen.
class GrenadeIndicatorSystem final : public engine::Behaviour {
public:
    static inline const engine::Vector3 OffscreenPosition{-1000.f, -1000.f, -1000.f};

    engine::Handle<engine::ui::RectTransform> indicatorTemplate;   // a prototype (engine::ui::Prototype)
    float yOffset = 0.25f;       // height above the grenade where the marker points
    int numIndicators = 5;
    float maxDistance = 10.f;    // largest camera-to-grenade distance that gets a marker

    void Add(engine::Transform* grenade);
    void Remove(engine::Transform* grenade);

    const std::vector<engine::Handle<engine::ui::RectTransform>>& Markers() const { return mPool; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static void Park(engine::ui::RectTransform& marker);

    engine::Handle<engine::ui::Canvas> mCanvas;
    std::vector<engine::Handle<engine::ui::RectTransform>> mPool;
    engine::Handle<engine::Camera> mCamera;
    std::vector<engine::Handle<engine::Transform>> mCurrentGrenadeTransforms;
};

}  // namespace torvex
