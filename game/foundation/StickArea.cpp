/*
 * Relays the area's pointer events to the stick, showing it before the press is forwarded and
 * hiding it after the release; without a stick the handlers do nothing.
 */
#include "game/foundation/StickArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/foundation/TouchJoystick.h"

namespace torvex {

void StickArea::Awake() {
    mRectTransform = GetComponent<engine::ui::RectTransform>();
    if (TouchJoystick* stick = _stick.get()) stick->gameObject().SetActive(false);
}

void StickArea::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    TouchJoystick* stick = _stick.get();
    if (!stick) return;
    stick->gameObject().SetActive(true);
    engine::Vector2 local;
    // When the point cannot be converted the stick stays where it last was, but still receives the
    // press.
    if (mRectTransform &&
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*mRectTransform, eventData.position, local))
        stick->SetPosition(local);
    // Forwarded only after the move, so the stick handles the press at its new place.
    stick->OnPointerDown(eventData);
}

void StickArea::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (TouchJoystick* stick = _stick.get()) stick->OnDrag(eventData);
}

void StickArea::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    TouchJoystick* stick = _stick.get();
    if (!stick) return;
    stick->OnPointerUp(eventData);
    // Hiding releases the stick once more, which changes nothing.
    stick->gameObject().SetActive(false);
}

}  // namespace torvex
