/*
 * Maps pointer events to the held state of one named TouchInput button and forwards them to an
 * optional touch area, so a drag can begin on top of the button. Pointer events count only while
 * mEnabled is set, which Start does first.
 */
#include "game/foundation/TouchButton.h"

#include "engine/ui/Image.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchInput.h"

namespace torvex {

void TouchButton::Start() { Enable(); }

void TouchButton::OnDisable() { ReleaseButton(); }

void TouchButton::ShowImage(bool shown) {
    if (auto* image = GetComponent<engine::ui::Image>()) image->SetEnabled(shown);
}

void TouchButton::Enable() {
    ShowImage(true);
    mEnabled = true;
}

void TouchButton::Disable() {
    ShowImage(false);
    mEnabled = false;
    // OnPointerUp returns early once mEnabled is false, so a finger still down here could no
    // longer release the button itself.
    ReleaseButton();
}

void TouchButton::ReleaseButton() { TouchInput::SetButton(_buttonName, false); }

void TouchButton::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    if (!mEnabled) return;
    // An area already following a drag keeps it.
    if (TouchArea* target = _bubbleTarget.get(); target && !target->IsCurrentlyDragging()) target->StartDrag(eventData);
    TouchInput::SetButton(_buttonName, true);
}

void TouchButton::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (!mEnabled) return;
    if (TouchArea* target = _bubbleTarget.get()) target->OnDrag(eventData);
}

void TouchButton::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    if (!mEnabled) return;
    if (TouchArea* target = _bubbleTarget.get()) target->OnPointerUp(eventData);
    ReleaseButton();
}

}  // namespace torvex
