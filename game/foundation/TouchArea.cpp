#include "game/foundation/TouchArea.h"

#include "engine/core/Screen.h"
#include "game/foundation/TouchInput.h"

namespace torvex {

void TouchArea::Awake() {
    mDpi = engine::Screen::dpi();
    if (!(mDpi > 0.f)) mDpi = kFallbackDpi;
}

void TouchArea::StartDrag(const engine::ui::PointerEventData& eventData) {
    mLastPosition = eventData.position;
    mDraggingPointerId = eventData.pointerId;
}

void TouchArea::StopDrag() {
    mDelta = engine::Vector2::zero;
    mDraggingPointerId = kNoPointer;
}

void TouchArea::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    if (!IsCurrentlyDragging()) StartDrag(eventData);
}

void TouchArea::OnDrag(const engine::ui::PointerEventData& eventData) {
    // A finger that was not captured starts here, so its first drag moves nothing.
    if (!IsCurrentlyDragging()) StartDrag(eventData);
    else if (mDraggingPointerId != eventData.pointerId) return;
    mDelta = eventData.position - mLastPosition;
    mLastPosition = eventData.position;
}

void TouchArea::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    if (IsDraggingPointer(eventData.pointerId)) StopDrag();
}

void TouchArea::Update() {
    // A finger held still sends no drags: its last movement must not keep turning the view.
    if (mLastPosition == mLastPositionInUpdate) mDelta = engine::Vector2::zero;
    TouchInput::SetAxis("Mouse X", mDelta.x * *Sensitivity / mDpi);
    TouchInput::SetAxis("Mouse Y", mDelta.y * *Sensitivity / mDpi);
    mLastPositionInUpdate = mLastPosition;
}

void TouchArea::OnDisable() {
    StopDrag();
    TouchInput::SetAxis("Mouse X", 0.f);
    TouchInput::SetAxis("Mouse Y", 0.f);
}

}  // namespace torvex
