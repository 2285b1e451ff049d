#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace torvex {

// A button with one action that acts the moment a finger touches it, not on release. It acts on every
// press, whatever the interactable state of a toolkit button beside it.
class BaseButton : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    void OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) final { OnClick(); }

protected:
    virtual void OnClick() = 0;
};

}  // namespace torvex
