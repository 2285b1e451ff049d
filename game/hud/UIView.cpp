/*
 * Tracks the current view in a per-client slot that Show fills and Hide empties.
 */
#include "game/hud/UIView.h"

#include "engine/core/GameObject.h"

namespace torvex {

void UIView::Awake() {
    if (!sCurrent->Is(this)) Hide();
}

bool UIView::IsShowing() const { return gameObject().activeInHierarchy(); }

void UIView::Show() {
    if (IsShowing()) return;
    // Must precede the slot's overwrite, as Hide empties it only for the current view.
    if (UIView* current = sCurrent->get()) current->Hide();
    gameObject().SetActive(true);
    *sCurrent = this;
}

void UIView::Hide() {
    gameObject().SetActive(false);
    if (sCurrent->Is(this)) *sCurrent = nullptr;
}

}  // namespace torvex
