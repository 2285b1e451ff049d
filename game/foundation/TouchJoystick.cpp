/*
 * Follows one finger by its pointer id and turns its offset from the press position into a thumb
 * position and two axis values. Pointer events change only the fields; UpdateState copies them to
 * TouchInput, each frame from Update and once more on disabling. Press, drag and release are also
 * passed to an optional touch area, which lets the same finger steer both.
 */
#include "game/foundation/TouchJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchInput.h"

namespace torvex {

void TouchJoystick::Awake() { mRectTransform = GetComponent<engine::ui::RectTransform>(); }

void TouchJoystick::Update() { UpdateState(); }

void TouchJoystick::OnDisable() {
    // The order matters: the fields are reset first, then written out at once, since Update does
    // not run on a disabled component and the registry would keep the last deflection.
    ReleaseThumb();
    UpdateState();
}

float TouchJoystick::Radius() {
    // -1 marks a radius not computed yet. A rect 200 wide gives 100, and a later resize does not
    // change the stored value.
    if (mRadius == -1.f) mRadius = mRectTransform ? mRectTransform->rect().width * 0.5f : 0.f;
    return mRadius;
}

float TouchJoystick::SqrRadius() {
    if (mSqrRadius == -1.f) mSqrRadius = Radius() * Radius();
    return mSqrRadius;
}

void TouchJoystick::SetPosition(const engine::Vector2& anchoredPos) {
    if (mRectTransform) mRectTransform->SetAnchoredPosition(anchoredPos);
}

void TouchJoystick::ReleaseThumb() {
    if (_thumb) _thumb->SetAnchoredPosition(engine::Vector2::zero);
    mHorizontalAxis = 0.f;
    mVerticalAxis = 0.f;
    // Forgetting the finger also makes its later drag and release events fail the id checks, and
    // the next UpdateState writes the button as released.
    mPointerId = NoPointer;
}

void TouchJoystick::UpdateState() {
    if (!_horizontalAxisName.empty()) TouchInput::SetAxis(_horizontalAxisName, mHorizontalAxis);
    if (!_verticalAxisName.empty()) TouchInput::SetAxis(_verticalAxisName, mVerticalAxis);
    if (!_buttonName.empty()) TouchInput::SetButton(_buttonName, mPointerId != NoPointer);
}

void TouchJoystick::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    mPointerId = eventData.pointerId;   // the newest finger takes the stick over
    // The press alone does not move the thumb or the axes; they wait for the first drag.
    if (TouchArea* target = _bubbleTarget.get(); target && !target->IsCurrentlyDragging()) target->StartDrag(eventData);
}

// Scale and rotation only: the offset is a direction, not a point.
engine::Vector2 TouchJoystick::ScreenToLocalDirection(const engine::Vector2& screenDirection) const {
    const engine::Transform& t = transform();
    // InverseTransformDirection undoes rotation but not scale, so scale is divided out separately.
    // At scale 2 a drag of 100 pixels becomes 50 local units; an axis with zero scale gives 0
    // instead of a division by zero.
    const engine::Vector3 rotated = t.InverseTransformDirection(engine::Vector3(screenDirection.x, screenDirection.y, 0.f));
    const engine::Vector3 scale = t.lossyScale();
    return {scale.x != 0.f ? rotated.x / scale.x : 0.f, scale.y != 0.f ? rotated.y / scale.y : 0.f};
}

void TouchJoystick::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (eventData.pointerId != mPointerId) return;
    engine::Vector2 offset = ScreenToLocalDirection(eventData.position - eventData.pressPosition);
    const float radius = Radius();
    // Limits the length and keeps the direction. With radius 100, an offset of (300, 400) has
    // length 500 and becomes (60, 80), so the axes are 0.6 and 0.8 when _maxValue is 1.
    if (offset.sqrMagnitude() > SqrRadius()) offset = offset.normalized() * radius;
    if (_thumb) _thumb->SetAnchoredPosition(offset);
    // A stick without width has no deflection to measure; its axes stay 0 instead of 0/0.
    if (radius > 0.f) {
        mHorizontalAxis = offset.x / radius * _maxValue;
        mVerticalAxis = offset.y / radius * _maxValue;
    } else {
        mHorizontalAxis = mVerticalAxis = 0.f;
    }
    if (_applyDeltaTime) {
        mHorizontalAxis *= engine::Time::deltaTime();
        mVerticalAxis *= engine::Time::deltaTime();
    }
    if (TouchArea* target = _bubbleTarget.get()) target->OnDrag(eventData);
}

void TouchJoystick::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    // Lifting a finger that has lost the stick to a newer one neither centres it nor reaches the
    // touch area.
    if (eventData.pointerId != mPointerId) return;
    ReleaseThumb();
    if (TouchArea* target = _bubbleTarget.get()) target->OnPointerUp(eventData);
}

}  // namespace torvex
