/*
 * Passes clicks and calls from code through Apply, which stores the state, updates the graphic,
 * has the group turn the others off and notifies last. Enabling joins the group and disabling
 * leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get(); old && isActiveAndEnabled()) old->Unregister(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        // A toggle that joins while on wins over the members already on.
        if (isOn_) group->TurnedOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    // Also keeps listeners from being told of a state they already know.
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (on && isActiveAndEnabled())
        if (ToggleGroup* g = group_.get()) g->TurnedOn(*this);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // Only clicks are held back; SetIsOn(false) still works from code.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
