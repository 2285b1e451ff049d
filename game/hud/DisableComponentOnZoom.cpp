/*
 * Follows the camera's zoom event from Awake until OnDestroy, so it keeps reacting while disabled
 * itself, and sets the target component's enabled state to the opposite of the zoom.
 */
#include "game/hud/DisableComponentOnZoom.h"

#include "game/character/pawn/FPCamera.h"

namespace torvex {

void DisableComponentOnZoom::Awake() { FPCamera::ZoomToggled->Add<&DisableComponentOnZoom::OnZoomToggled>(this); }

void DisableComponentOnZoom::OnDestroy() { FPCamera::ZoomToggled->Remove<&DisableComponentOnZoom::OnZoomToggled>(this); }

void DisableComponentOnZoom::OnZoomToggled(bool isZoomed) {
    if (engine::Behaviour* target = _componentToDisable.get()) target->SetEnabled(!isZoomed);
}

}  // namespace torvex
