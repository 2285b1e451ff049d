#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises onClick when a pointer is pressed and released over it while it is interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine::ui
