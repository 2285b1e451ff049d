/*
 * Gathers the member buttons on enable and passes the selection between them.
 */
#include "game/foundation/ButtonGroup.h"

#include "engine/core/GameObject.h"
#include "game/foundation/ButtonInGroup.h"

namespace torvex {

void ButtonGroup::OnEnable() {
    mAllButtons.clear();
    for (ButtonInGroup* member : GetComponentsInChildren<ButtonInGroup>(true)) mAllButtons.emplace_back(member);
    if (!mAllButtons.empty()) Select(*mAllButtons.front());
}

void ButtonGroup::Select(ButtonInGroup& btn) {
    // The chosen member is deselected too, so its own Select must come last.
    for (const auto& member : mAllButtons)
        if (ButtonInGroup* m = member.get()) m->Deselect();
    btn.Select();
}

}  // namespace torvex
