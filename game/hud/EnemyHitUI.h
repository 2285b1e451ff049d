#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace torvex {

// One floating "Hit" over an enemy the local player has just hit: it rises for a second above the
// target. A label is busy exactly while the component is enabled; the scene holds the labels enabled so
// that each starts, and goes idle, when the scene loads.
class EnemyHitUI final : public engine::Behaviour {
public:
    static constexpr float kLifetime = 1.f;      // seconds
    static constexpr float kRiseSpeed = 0.5f;    // units per second

    // True when this label took the target; a busy label refuses.
    bool TryEmitScoreLabel(engine::Transform* target);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void GoIdle();

    engine::Handle<engine::Transform> mTarget;
    engine::Vector3 mOffset;
    float mEndTime = std::numeric_limits<float>::max();
    engine::Handle<engine::Camera> mCamera;
    engine::Handle<engine::ui::RectTransform> mCanvasRect;
    engine::Handle<engine::ui::RectTransform> mRect;
    engine::Handle<engine::ui::Text> mText;
    bool mStarted = false;
};

}  // namespace torvex
