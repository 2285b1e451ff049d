#include "game/foundation/BaseToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace torvex {

// Subscribed through the base's member, so the call reaches the most-derived override.
void BaseToggle::OnEnable() {
    mToggle = GetComponent<engine::ui::Toggle>();
    if (auto* toggle = mToggle.get()) toggle->onValueChanged.Add<&BaseToggle::OnValueChanged>(this);
}

void BaseToggle::OnDisable() {
    if (auto* toggle = mToggle.get()) toggle->onValueChanged.Remove<&BaseToggle::OnValueChanged>(this);
    mToggle = nullptr;
}

}  // namespace torvex
