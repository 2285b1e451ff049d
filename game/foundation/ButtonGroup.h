#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

class ButtonInGroup;

// Radio-style selection among the ButtonInGroup members on and below its object: exactly the last
// selected one shows as selected. Enabling the group selects its first member; members record their
// colours at their own enable, so they are enabled before, or together with, the group.
class ButtonGroup final : public engine::Behaviour {
public:
    void Select(ButtonInGroup& btn);

protected:
    void OnEnable() override;

private:
    std::vector<engine::Handle<ButtonInGroup>> mAllButtons;
};

}  // namespace torvex
