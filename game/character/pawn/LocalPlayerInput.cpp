/*
 * Feeds the touch controls to whichever pawn was last handed over, replacing its whole command
 * each frame so that no value of an older frame lingers.
 */
#include "game/character/pawn/LocalPlayerInput.h"

#include "engine/core/GameObject.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/UniversalInput.h"

namespace torvex {

void LocalPlayerInput::SetLocalPlayer(engine::GameObject* body) {
    mLocalPlayerMovement = body ? body->GetComponent<PawnMovement>() : nullptr;
}

void LocalPlayerInput::Update() {
    PawnMovement* movement = mLocalPlayerMovement.get();
    // Null before the first hand-over, after a body without movement, and once the pawn is
    // destroyed.
    if (!movement) return;
    movement->Command = MovementCommand{
        .horizontal = UniversalInput::GetAxis("Horizontal"),
        .vertical = UniversalInput::GetAxis("Vertical"),
        .mouseX = UniversalInput::GetAxis("Mouse X"),
        .mouseY = UniversalInput::GetAxis("Mouse Y"),
        .jumpPressed = UniversalInput::GetButton("Jump"),
    };
}

}  // namespace torvex
