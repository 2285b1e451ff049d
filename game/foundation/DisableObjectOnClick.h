#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace torvex {

// Hides an object the moment the control is touched.
class DisableObjectOnClick final : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    engine::Handle<engine::GameObject> _go;

    void OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) override {
        if (engine::GameObject* go = _go.get()) go->SetActive(false);
    }
};

}  // namespace torvex
