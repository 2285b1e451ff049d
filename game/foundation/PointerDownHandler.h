#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace torvex {

// Gives an existing toolkit button a pointer-down notification (see ButtonExtensions). Unlike the
// game's own buttons it respects the button's interactable flag.
class PointerDownHandler final : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    // Carries the object that was pressed.
    engine::Event<engine::GameObject&> PointerDown;

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
};

}  // namespace torvex
