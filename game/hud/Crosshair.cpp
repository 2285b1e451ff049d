/*
 * Each frame, shows or hides the crosshair image and picks its colour from two flag assets and the
 * local player's ammo state.
 */
#include "game/hud/Crosshair.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/character/pawn/LocalPlayerState.h"

namespace torvex {

void Crosshair::Awake() {
    mImage = engine::Handle<engine::ui::Image>(GetComponent<engine::ui::Image>());
    if (mImage) mDefaultColor = mImage->color;
}

void Crosshair::LateUpdate() {
    engine::ui::Image* image = mImage.get();
    if (!image) return;
    // An unset flag asset counts as false, so without this one the crosshair stays hidden.
    image->SetEnabled(_isShootingEnabled && _isShootingEnabled->Value());
    const bool tooFar = _targetTooFar && _targetTooFar->Value();
    image->color = tooFar || !*LocalPlayerState::AmmoAvailable ? _targetTooFarColor : mDefaultColor;
}

}  // namespace torvex
