#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Toggle;
}

namespace torvex {

// Binds the value changes of the toggle on its own object to OnValueChanged while enabled. Subclasses
// that override OnEnable or OnDisable call these first.
class BaseToggle : public engine::Behaviour {
public:
    virtual void OnValueChanged(bool value) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::ui::Toggle> mToggle;   // the one subscribed to
};

}  // namespace torvex
