/*
 * Tracks the ids of the pointers pressing the control and works out the tint on demand from them
 * and the interactable state. While enabled, it is set as the tint source of its target graphic.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (Graphic* g = targetGraphic.get()) g->tintSource_ = this;
}

void Selectable::OnDisable() {
    pressedPointers_.clear();
    // Cleared only if still ours, as another selectable may have claimed the same graphic since.
    if (Graphic* g = targetGraphic.get(); g && g->tintSource_.Is(this)) g->tintSource_ = nullptr;
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Otherwise a press held now would show again once the control is made interactable.
    if (!interactable) pressedPointers_.clear();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Color Selectable::CurrentTint() const {
    // The disabled state is tested first, so it wins over a press.
    const Color& state = !IsInteractable() ? colors.disabledColor
                         : isPressed()     ? colors.pressedColor
                                           : colors.normalColor;
    return state * colors.colorMultiplier;
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    if (std::find(pressedPointers_.begin(), pressedPointers_.end(), eventData.pointerId) == pressedPointers_.end())
        pressedPointers_.push_back(eventData.pointerId);
    EventSystem::Current().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerUp(const PointerEventData& eventData) { std::erase(pressedPointers_, eventData.pointerId); }

}  // namespace engine::ui
