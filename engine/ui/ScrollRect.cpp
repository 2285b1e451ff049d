/*
 * Turns one pointer's drag into movement of the content. The start of a drag records the pointer's
 * point in the view and the content's anchored position; each move is computed from that pair
 * rather than added to the last one, so errors don't build up. Ending the drag or disabling the
 * component frees the pointer.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (isDragging() || !content || !view) return;
    // Converted before the pointer is claimed, so a failure here starts no drag.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, pointerStart_)) return;
    dragPointer_ = eventData.pointerId;
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (eventData.pointerId != dragPointer_ || !content || !view) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, local)) return;
    // With the pointer first at (10, 10) and the content at (0, 0), a pointer now at (10, 40)
    // gives (0, 30).
    Vector2 position = contentStart_ + (local - pointerStart_);
    // A locked axis takes the present position, not the starting one, so moves made by other code
    // during the drag survive.
    if (!horizontal) position.x = content->anchoredPosition().x;
    if (!vertical) position.y = content->anchoredPosition().y;
    if (movementType == MovementType::Clamped) position = Clamp(position);
    content->SetAnchoredPosition(position);
    onValueChanged.Raise(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    if (eventData.pointerId == dragPointer_) dragPointer_ = kNoPointer;
}

// The content's rectangle in viewport space, at a candidate anchored position, must cover the viewport
// on each axis where it is larger, and stay at the start edge where it is smaller.
Vector2 ScrollRect::Clamp(const Vector2& position) const {
    // The view and the content are not checked here; the caller must have done so.
    RectTransform* view = ViewRect();
    const Rect viewRect = view->rect();
    const Vector2 current = content->anchoredPosition();
    const auto corners = content->GetWorldCorners();
    const Vector3 lo = view->transform().InverseTransformPoint(corners[0]);
    const Vector3 hi = view->transform().InverseTransformPoint(corners[2]);
    Vector2 shift = position - current;
    for (int axis = 0; axis < 2; ++axis) {
        const float min = Mathf::Min(lo[axis], hi[axis]) + shift[axis];
        const float max = Mathf::Max(lo[axis], hi[axis]) + shift[axis];
        const float viewMin = viewRect.position()[axis];
        const float viewMax = viewMin + viewRect.size()[axis];
        // Equal sizes also come here, which pins the content to the view.
        if (max - min <= viewMax - viewMin) {
            // Smaller than the view: the start edge (left, top) stays in place.
            shift[axis] -= axis == 0 ? (min - viewMin) : (max - viewMax);
        } else if (min > viewMin) {
            // Content from 20 to 320 over a view from 0 to 100 would leave a gap of 20, so the
            // shift drops by 20.
            shift[axis] -= min - viewMin;
        } else if (max < viewMax) {
            shift[axis] += viewMax - max;
        }
    }
    return current + shift;
}

}  // namespace engine::ui
