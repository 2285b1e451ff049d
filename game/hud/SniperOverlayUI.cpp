/*
 * Switches its object on and off with the camera's zoom event. The listener is held until
 * destruction, not until disabling, because the event must reach the inactive object to show it.
 */
#include "game/hud/SniperOverlayUI.h"

#include "engine/core/GameObject.h"
#include "game/character/pawn/FPCamera.h"

namespace torvex {

void SniperOverlayUI::Awake() {
    FPCamera::ZoomToggled->Add<&SniperOverlayUI::OnCameraZoomToggled>(this);
    gameObject().SetActive(false);
}

void SniperOverlayUI::OnDestroy() { FPCamera::ZoomToggled->Remove<&SniperOverlayUI::OnCameraZoomToggled>(this); }

void SniperOverlayUI::OnCameraZoomToggled(bool isZoomed) { gameObject().SetActive(isZoomed); }

}  // namespace torvex
