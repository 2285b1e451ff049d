#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace torvex {

// For an automated client: presses the battle button by itself after 1 to 14 s. The automated-client
// switch is always off, so it never acts.
class AutoJoinAI final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Button> _battleButton;

protected:
    void Start() override;

private:
    engine::Routine PressingLater();
};

}  // namespace torvex
