/*
 * Holds the list of member toggles and, when one turns on, switches off the rest through their own
 * SetIsOn. Empty handles are skipped on each walk and removed at the next Unregister.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.Is(&toggle)) return;
    toggles_.push_back(Handle<Toggle>(&toggle));
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.Is(&toggle); });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // A copy: turning a member off runs its listeners, which may change the group.
    const std::vector<Handle<Toggle>> members = toggles_;
    // Each member is tested at its turn, since an earlier listener may have destroyed it or turned
    // it off.
    for (const auto& t : members)
        if (t && !t.Is(&toggle) && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    // Copied because listeners may change the list here too.
    const std::vector<Handle<Toggle>> members = toggles_;
    for (const auto& t : members)
        if (t) t->SetIsOn(false);
}

}  // namespace engine::ui
