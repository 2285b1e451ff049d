#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its enabled toggles on: turning one on turns the others off (each notifying).
// Without allowSwitchOff a click on the toggle that is on leaves it on.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
