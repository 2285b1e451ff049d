#pragma once
#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace torvex {

// The look pad: one captured finger's drags become the look axes "Mouse X" and "Mouse Y", in inches
// of the finger's last drag movement times Sensitivity. Buttons and the joystick bubble their finger to
// it, so a finger that presses fire also turns the view.
class TouchArea : public engine::Behaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IPointerUpHandler {
public:
    static constexpr int kNoPointer = INT_MIN;
    // Used when the screen reports no density (headless, some devices).
    static constexpr float kFallbackDpi = 160.f;

    // Set by the settings; 0 until then, which keeps the look axes at 0.
    static inline engine::PerClient<float> Sensitivity{0.f};

    void StartDrag(const engine::ui::PointerEventData& eventData);
    void StopDrag();
    bool IsCurrentlyDragging() const { return mDraggingPointerId != kNoPointer; }
    bool IsDraggingPointer(int pointerId) const { return IsCurrentlyDragging() && mDraggingPointerId == pointerId; }

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    float mDpi = kFallbackDpi;
    engine::Vector2 mLastPosition;
    engine::Vector2 mLastPositionInUpdate;
    engine::Vector2 mDelta;
    int mDraggingPointerId = kNoPointer;
};

}  // namespace torvex
