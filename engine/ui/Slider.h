#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along its rectangle. onValueChanged
// is raised only on a change. fillRect (stretched from the start) and handleRect (placed at the value)
// follow the value through their anchors.
class Slider final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); NaN is refused.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Apply(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPosition);

    float value_ = 0.f;
};

}  // namespace engine::ui
