/*
 * Funnels values from code and from pointers into Apply, which fits and stores them, then moves
 * the fill and handle before listeners run. A pointer position first becomes a fraction along the
 * slider's own rectangle, then a value between the two limits.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
int AxisOf(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1; }
}  // namespace

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The public limits may have changed since the last call, so the value is fitted again without
    // notifying.
    Apply(value_, false);
    // Needed even so, because Apply returns early when the value is unchanged.
    UpdateVisuals();
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify) {
    // NaN is the one value that differs from itself.
    if (value != value) return;
    // The limits may be given in reverse, but the clamp needs them in order.
    const float lo = Mathf::Min(minValue, maxValue);
    const float hi = Mathf::Max(minValue, maxValue);
    value = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers) value = Mathf::Round(value);
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::Lerp(minValue, maxValue, normalized)); }

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // At n = 0.3 the fill spans 0 to 0.3 of the axis, or 0.7 to 1 when reversed.
        Vector2 min = Vector2::zero, max = Vector2::one;
        if (Reversed(direction)) min[axis] = 1.f - n;
        else max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min = Vector2::zero, max = Vector2::one;
        min[axis] = max[axis] = Reversed(direction) ? 1.f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const Vector2& screenPosition) {
    const RectTransform* area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPosition, local)) return;
    const Rect r = area->rect();
    const int axis = AxisOf(direction);
    const float extent = r.size()[axis];
    // Written as a negation so that a NaN extent is turned away along with zero.
    if (!(extent > 0.f)) return;
    // For a rectangle starting at -50 with extent 200, local 0 gives 0.25; reversed, that becomes
    // 0.75.
    float n = Mathf::Clamp01((local[axis] - r.position()[axis]) / extent);
    if (Reversed(direction)) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace engine::ui
