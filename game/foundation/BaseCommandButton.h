#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace torvex {

// A button that hands its configured command to a dispatcher the moment a finger touches it.
template <class T>
class BaseCommandButton : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    T _command{};

    void OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) final { OnClick(); }

protected:
    virtual void DispatchCommand(T command) = 0;

private:
    void OnClick() { DispatchCommand(_command); }
};

}  // namespace torvex
