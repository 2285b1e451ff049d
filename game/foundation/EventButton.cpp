/*
 * Relays clicks of the button on the same object to the shared Click event, passing _eventName,
 * while the component is enabled.
 */
#include "game/foundation/EventButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace torvex {

// OnEnable and OnDisable both go through this handle, so it has to be filled first.
void EventButton::Awake() { mButton = GetComponent<engine::ui::Button>(); }

void EventButton::OnEnable() {
    if (auto* button = mButton.get()) button->onClick.Add<&EventButton::OnClick>(this);
}

void EventButton::OnDisable() {
    if (auto* button = mButton.get()) button->onClick.Remove<&EventButton::OnClick>(this);
}

void EventButton::OnClick() {
    if (Click->HasSubscribers()) Click->Raise(_eventName);
}

}  // namespace torvex
