#pragma once
#include <climits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace torvex {

class TouchArea;

// An on-screen stick: the newest finger on it deflects the thumb (at most to the radius, half the
// stick's width) and the deflection becomes two axes of the touch registry, written in Update. Holding
// the finger still keeps the stick deflected; lifting it centres the stick.
class TouchJoystick : public engine::Behaviour,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IPointerUpHandler {
public:
    static constexpr int NoPointer = INT_MIN;

    engine::Handle<engine::ui::RectTransform> _thumb;
    // An empty name writes nothing.
    std::string _horizontalAxisName;
    std::string _verticalAxisName;
    std::string _buttonName;   // held while a finger holds the stick
    float _maxValue = 1.f;     // the axis value at full deflection
    bool _applyDeltaTime = false;
    engine::Handle<TouchArea> _bubbleTarget;   // may be empty

    // Places the stick (its anchored position), as the floating stick does under the finger.
    void SetPosition(const engine::Vector2& anchoredPos);
    void ReleaseThumb();
    void UpdateState();
    // Computed once, at the first use.
    float Radius();
    float SqrRadius();
    bool IsPressed() const { return mPointerId != NoPointer; }
    float horizontalAxis() const { return mHorizontalAxis; }
    float verticalAxis() const { return mVerticalAxis; }

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Vector2 ScreenToLocalDirection(const engine::Vector2& screenDirection) const;

    float mHorizontalAxis = 0.f;
    float mVerticalAxis = 0.f;
    int mPointerId = NoPointer;
    float mRadius = -1.f;
    float mSqrRadius = -1.f;
    engine::Handle<engine::ui::RectTransform> mRectTransform;
};

}  // namespace torvex
