#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/hud/LabelAnchor.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace torvex {

// The name labels over the other players' pawns. Each registered anchor gets one label, cloned from
// the template at its first refresh, and every frame the label is placed over its anchor or parked off
// screen: beyond its range, or (for labels that hide behind walls) while the last wall test saw a wall.
// Wall tests are line casts, so they are rationed: two a frame for all labels, one a second per label.
class LabelSystem final : public engine::Behaviour {
public:
    static inline const engine::Vector3 HiddenPosition{-1000.f, -1000.f, -1000.f};
    static constexpr float kLabelRange = 100.f;
    static constexpr int kWallTestsPerFrame = 2;
    static constexpr float kWallTestInterval = 1.f;   // seconds of game time

    engine::Handle<engine::ui::RectTransform> _labelTemplate;   // a prototype (engine::ui::Prototype)
    bool ForceShowAll = false;                                    // the radar: every label, at any range, through walls

    void AddLabel(LabelAnchor& anchor);
    void RefreshLabel(LabelAnchor& anchor, const std::string& text, const engine::Color& color, bool hideBehindWalls);
    void RemoveLabel(LabelAnchor& anchor);
    static void HideLabel(LabelAnchor& anchor);

    // The screen point of `world` over the canvas scale, none when it lies behind the camera.
    static std::optional<engine::Vector2> WorldToScreen(const engine::Camera& camera, const engine::Vector3& world,
                                                        float scaleFactor);
    static bool IsPointBehindWall(const engine::Vector3& cameraPosition, const engine::Vector3& targetPosition);

    bool IsRegistered(const LabelAnchor& anchor) const;
    std::size_t LabelCount() const { return mLabelAnchors.size(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static void Park(engine::ui::RectTransform& label);

    engine::Handle<engine::Camera> mCamera;
    engine::Handle<engine::ui::Canvas> mCanvas;
    std::vector<engine::Handle<LabelAnchor>> mLabelAnchors;
};

}  // namespace torvex
