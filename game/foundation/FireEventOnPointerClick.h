#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundation/GameEvent.h"

namespace torvex {

// Raises an event asset on a click: a press and a release over the same control.
class FireEventOnPointerClick final : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    engine::AssetRef<GameEvent> _event;

    void OnPointerClick(const engine::ui::PointerEventData& /*eventData*/) override {
        if (_event) _event->Raise();
    }
};

}  // namespace torvex
