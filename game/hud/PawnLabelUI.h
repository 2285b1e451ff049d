#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace torvex {

// A self-contained name label: a pool of these widgets, each following one target within a short
// range and hiding an enemy's name behind walls, checked at a slightly random rhythm per label. Nothing
// in the match uses it; the label system serves the pawns.
class PawnLabelUI final : public engine::Behaviour {
public:
    static constexpr float kShowDistance = 20.f;
    static constexpr float kMinCheckDelay = 0.3f;   // seconds of game time between wall checks, drawn per label
    static constexpr float kMaxCheckDelay = 0.42f;
    static constexpr float kParkedCoordinate = -999.f;

    // The label already on `target`, else the first free one; false when every label follows another target.
    static bool ShowLabel(engine::Transform* target, const std::string& text, const engine::Color& color, bool isEnemy);

    const engine::Transform* Target() const { return mTarget.get(); }
    float CheckDelay() const { return mCheckDelay; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Show(engine::Transform* target, const std::string& text, const engine::Color& color, bool isEnemy);

    engine::Handle<engine::Transform> mTarget;
    engine::Handle<engine::ui::Text> mText;
    engine::Handle<engine::ui::RectTransform> mRect;
    engine::Handle<engine::ui::RectTransform> mCanvasRect;
    engine::Handle<engine::Camera> mCamera;
    bool mIsEnemy = false;
    bool mHidden = false;
    float mCheckDelay = 0.f;
    float mLastVisibilityCheckTime = std::numeric_limits<float>::lowest();

    static inline engine::PerClient<std::vector<engine::Handle<PawnLabelUI>>> sAllLabels;
};

}  // namespace torvex
