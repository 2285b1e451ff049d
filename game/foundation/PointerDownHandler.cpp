/*
 * Passes a press on to subscribers along with the pressed object; an object without a button is
 * never blocked, only one whose button is not interactable.
 */
#include "game/foundation/PointerDownHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace torvex {

void PointerDownHandler::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
    if (auto* button = GetComponent<engine::ui::Button>(); button && !button->interactable()) return;
    if (PointerDown.HasSubscribers()) PointerDown.Raise(gameObject());
}

}  // namespace torvex
